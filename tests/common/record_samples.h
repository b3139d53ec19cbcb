// Small record classes that exercise every part of the record framework; shared by the record
// tests, the record fuzzer and the record benchmark.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/core/record.h"

namespace samples {

// The example body: an int32 holding 7, a three-value int16 array and one string.
struct cExample : cRecord {
    int32_t m_Value = 7;
    int16_t m_Triple[3] = {1, 2, 3};
    std::string m_Text = "abc";
    void DeclareFields(int version) override {
        ClearFields();
        AddInt(&m_Value);
        AddShort(m_Triple, 3);
        AddString(&m_Text);
    }
};

// A record whose fields changed over the versions:
//  - m_Kind in every version;
//  - a 16-bit field dropped in version 120 (read onto the scratch target before);
//  - m_Speed (double) added in 55;
//  - m_Wide: an 8-bit field before 110, a 32-bit field from 110 (old form read onto m_OldWide
//    and converted after the read);
//  - m_Name in every version; an obsolete string before 100; m_Note added in 200.
struct cVersioned : cRecord {
    int32_t m_Kind = 0;
    double m_Speed = 1.5;
    int32_t m_Wide = 0;
    int8_t m_OldWide = 0;
    std::string m_Name;
    std::string m_Note = "new";
    void DeclareFields(int version) override {
        ClearFields();
        AddInt(&m_Kind);
        if (version < 120) AddShort(&ScratchShort);
        if (version >= 55) AddDouble(&m_Speed);
        if (version < 110)
            AddChar(&m_OldWide);
        else
            AddInt(&m_Wide);
        AddString(&m_Name);
        if (version < 100) AddString(&ScratchString);
        if (version >= 200) AddString(&m_Note);
    }
    bool Read(cDataReader& file) override {
        if (!cRecord::Read(file)) return false;
        if (FileVersion < 110) m_Wide = m_OldWide;
        return true;
    }
};

// An element record: defaults that an old file does not overwrite.
struct cPart : cRecord {
    int32_t m_X = 5;
    int8_t m_Flag = 9;
    std::string m_Label = "def";
    void DeclareFields(int version) override {
        ClearFields();
        AddInt(&m_X);
        if (version >= 300) AddChar(&m_Flag);
        AddString(&m_Label);
    }
};

// A record with every container kind after its base body.
struct cHolder : cRecord {
    int32_t m_Id = 0;
    std::string m_Title;
    CheckedVector<cPart> m_Parts;
    CheckedVector<int32_t> m_Ints;
    CheckedVector<uint8_t> m_Bytes;
    std::shared_ptr<cPart> m_lpSub;
    CheckedVector<std::string> m_Strings;
    cPart m_Fixed[2];  // member records read in place

    void DeclareFields(int version) override {
        ClearFields();
        AddInt(&m_Id);
        AddString(&m_Title);
    }
    bool Read(cDataReader& file) override {
        if (!cRecord::Read(file)) return false;
        if (!m_Parts.Read(file)) return false;
        if (!m_Ints.Read(file)) return false;
        if (!m_Bytes.Read(file)) return false;
        if (!ReadSharedRecord(file, m_lpSub)) return false;
        if (!m_Strings.Read(file)) return false;
        for (cPart& p : m_Fixed)
            if (!p.Read(file)) return false;
        return true;
    }
    void Write(cDataWriter& file) override {
        cRecord::Write(file);
        m_Parts.Write(file);
        m_Ints.Write(file);
        m_Bytes.Write(file);
        WriteSharedRecord(file, m_lpSub);
        m_Strings.Write(file);
        for (cPart& p : m_Fixed) p.Write(file);
    }
};

// The bytes a record writes (its body, without a version word).
inline std::vector<unsigned char> BodyBytes(cRecord& r) {
    cDataWriter w;
    r.Write(w);
    return w.Data();
}

// A holder filled with one or more of everything.
inline cHolder MakeFullHolder() {
    cHolder h;
    h.m_Id = 42;
    h.m_Title = "holder";
    cPart p;
    p.m_X = 1;
    p.m_Flag = 2;
    p.m_Label = "one";
    h.m_Parts.PushBack(p);
    p.m_X = 3;
    p.m_Label = "";
    h.m_Parts.PushBack(p);
    h.m_Ints.PushBack(-1);
    h.m_Ints.PushBack(0x12345678);
    h.m_Bytes.PushBack(0xAB);
    h.m_lpSub = std::make_shared<cPart>();
    h.m_lpSub->m_X = 77;
    h.m_Strings.PushBack("x");
    h.m_Strings.PushBack("");
    h.m_Fixed[0].m_X = 10;
    h.m_Fixed[1].m_Label = "fixed";
    return h;
}

}  // namespace samples
