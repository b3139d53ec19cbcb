// libFuzzer harness of the controls' text limiter and number parser: any text, any limits,
// never a crash, an overrun, undefined behaviour, or a result outside the limits. And the row of a
// kept reference: any value a file holds, any numbering, gives its number and the mark. And the
// position a combo selects for any value: an item that stands for that value, or none.
#include <cstddef>
#include <cstdint>
#include <string>

#include "controls/logic/combo_map.h"
#include "controls/logic/kept_row.h"
#include "controls/logic/numeric.h"
#include "controls/logic/numeric_edit.h"
#include "controls/logic/text_chars.h"
#include "controls/logic/text_limit.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

bool OnBoundary(const std::string& s, size_t at) {
    size_t i = 0;
    while (i < at) i += CharLenAt(s, i);
    return i == at;
}

void FuzzLimiter(const uint8_t* data, size_t size) {
    if (size < 6) return;
    cTextLimits limits = cTextLimits::Make(data[0] % 40, data[1] % 24, data[2] % 6, data[3] & 1);
    bool backspace = (data[3] & 2) != 0, setting = (data[3] & 4) != 0;
    int selStart = data[4] % 64, selEnd = data[5] % 64;
    std::string rest(reinterpret_cast<const char*>(data + 6), size - 6);
    size_t split = rest.find('\0');
    std::string previous = split == std::string::npos ? std::string() : rest.substr(0, split);
    std::string typed = split == std::string::npos ? rest : rest.substr(split + 1);

    cTextChange r = LimitTextChange(limits, previous, typed, selStart, selEnd, backspace, setting);
    Check(r.selStart >= 0 && r.selStart <= static_cast<int>(r.text.size()));
    Check(r.selEnd >= 0 && r.selEnd <= static_cast<int>(r.text.size()));
    if (r.refused) {
        Check(r.text == previous);
        return;
    }
    Check(r.text.size() <= limits.MaxBytes());
    Check(CountLines(r.text) <= limits.lines);
    // Every line fits, unless it is one character wider than a whole line.
    size_t start = 0;
    while (start <= r.text.size()) {
        size_t end = r.text.find("\r\n", start);
        if (end == std::string::npos) end = r.text.size();
        std::string line = r.text.substr(start, end - start);
        size_t measure = limits.doubleByte ? static_cast<size_t>(CharCount(line)) : line.size();
        Check(measure <= static_cast<size_t>(limits.charsPerLine) || line.size() <= 2);
        if (end == r.text.size()) break;
        start = end + 2;
    }

    std::string cut = typed;
    size_t max = data[0];
    CutToBytes(cut, max);
    Check(cut.size() <= max && typed.compare(0, cut.size(), cut) == 0 && OnBoundary(typed, cut.size()));
}

template <class T>
void FuzzNumber(const std::string& text, T a, T b, T step, int delta) {
    cNumericEditModel<T> m;
    T lo = a < b ? a : b, hi = a < b ? b : a;
    m.Setup(lo, hi, step);
    T stored = m.StoreValue(text);
    Check(!(stored < lo) && !(stored > hi));
    std::string shown;
    m.Display(m.GetValue(text), false, &shown);
    m.SetValue(m.Stepped(text, delta), &shown);
    Check(!(m.StoreValue(shown) < lo) && !(m.StoreValue(shown) > hi));
    // Left, the field shows a value inside the range; an integer field never a partial entry.
    const std::string left = m.Left(text);
    Check(!left.empty() && !(m.StoreValue(left) < lo) && !(m.StoreValue(left) > hi));
    if (!cNumericEditModel<T>::IsFloat()) Check(left == m.Format(m.StoreValue(text)));
}

void FuzzNumbers(const uint8_t* data, size_t size) {
    if (size < 4) return;
    std::string text(reinterpret_cast<const char*>(data + 4), size - 4);
    std::string filtered = text;
    FilterNumberText(filtered);
    for (size_t i = 0; i < filtered.size(); ++i) {
        char c = filtered[i];
        Check((c >= '0' && c <= '9') || c == '.' || (c == '-' && i == 0));
    }
    std::string ime = ImeResultToAscii(text.data(), text.size());
    for (char c : ime) Check((c >= '0' && c <= '9') || c == '.' || c == '-');
    int delta = static_cast<int8_t>(data[3]) * 1000003;
    FuzzNumber<char>(text, static_cast<char>(data[0]), static_cast<char>(data[1]), static_cast<char>(data[2] % 9 + 1), delta);
    FuzzNumber<unsigned char>(text, data[0], data[1], static_cast<unsigned char>(data[2]), delta);
    FuzzNumber<short>(text, static_cast<short>(data[0] * 300 - 30000), static_cast<short>(data[1] * 250),
                      static_cast<short>(data[2]), delta);
    FuzzNumber<int>(text, static_cast<int>(data[0]) << 24, static_cast<int>(data[1]) << 20, data[2] * 1000000, delta);
    FuzzNumber<unsigned int>(text, static_cast<unsigned>(data[0]) << 24, static_cast<unsigned>(data[1]) << 23,
                             static_cast<unsigned>(data[2]) << 24, delta);
    FuzzNumber<double>(text, data[0] / 7.0 - 10.0, data[1] * 1e6, data[2] / 256.0, delta);
    FuzzNumber<float>(text, -static_cast<float>(data[0]) * 1e36f, static_cast<float>(data[1]) * 1e36f,
                      static_cast<float>(data[2]) * 1e30f, delta);
    DecimalPlaces(data[2] / 1000.0);
}

// A reference as a file holds it (any int), numbered as any combo numbers its rows: the row reads
// the number, a blank and the mark; its combo shows the value by the kept row, each row before it
// by its own value, and nothing else by the kept row or a position past it.
void FuzzKeptRow(const uint8_t* data, size_t size) {
    if (size < 7) return;
    int32_t value = 0;
    for (int i = 0; i < 4; ++i) value = static_cast<int32_t>(static_cast<uint32_t>(value) << 8 | data[i]);
    cKeepRule rule;
    rule.standsIn = true;
    rule.digits = static_cast<int8_t>(data[4]);
    rule.numberOffset = static_cast<int8_t>(data[5]);
    rule.noneFirst = (data[6] & 1) != 0;
    const std::string row = KeptRowText(rule, value);
    const std::string mark = std::string(" ") + kUnreadFileMark;
    Check(row.size() > mark.size() && row.compare(row.size() - mark.size(), mark.size(), mark) == 0);
    const std::string number = row.substr(0, row.size() - mark.size());
    Check(std::stoll(number) == static_cast<long long>(value) + rule.numberOffset);
    cComboMap<int> map;
    map.offset = static_cast<int8_t>(data[6]);
    map.kept = {true, value, data[6] % 8};
    const int items = map.kept.pos + 1 + data[5] % 3;  // the kept row last, or a combo holding more
    Check(map.DataToPos(value, items) == map.kept.pos && map.PosToValue(map.kept.pos) == value);
    for (int pos = 0; pos < items + 2; ++pos) {
        const long long other = static_cast<long long>(map.offset) + pos;
        if (other == value) continue;
        Check(map.DataToPos(other, items) == (pos < map.kept.pos ? pos : -1));
    }
}

// The position rule of a combo: any value (far past every type a combo binds), any offset, a
// small table of shorts or of bytes and any number of items: the position is -1 or an item that
// stands for the value itself, and a value that an item stands for gets the first such item.
template <class T>
void CheckPositionRule(const cComboMap<T>& map, long long value, int items) {
    const int pos = map.DataToPos(value, items);
    Check(pos == -1 || (pos >= 0 && pos < items && map.PosToValue(pos) == value));
    int first = -1;
    for (int i = 0; i < items && first < 0; ++i)
        if (!map.PosPastTable(i) && map.PosToValue(i) == value) first = i;
    Check(pos == first);
}

void FuzzPositionRule(const uint8_t* data, size_t size) {
    if (size < 16) return;
    uint64_t raw = 0;
    for (int i = 0; i < 5; ++i) raw = raw << 8 | data[i];
    const long long value = static_cast<long long>(raw << 24) >> 24;  // 40 bits, sign-extended
    const int items = data[5] % 12;
    cComboMap<short> offsetMap;
    offsetMap.offset = static_cast<int16_t>(data[6] << 8 | data[7]);
    CheckPositionRule(offsetMap, value, items);
    CheckPositionRule(offsetMap, static_cast<long long>(offsetMap.offset) + data[8] % 14 - 1, items);
    CheckedVector<short> shorts;
    CheckedVector<unsigned char> bytes;
    for (size_t i = 9; i + 1 < size && i < 9 + 2 * 4; i += 2) {
        shorts.PushBack(static_cast<short>(data[i] << 8 | data[i + 1]));
        bytes.PushBack(data[i]);
    }
    cComboMap<short> shortMap;
    shortMap.table = &shorts;
    cComboMap<unsigned char> byteMap;
    byteMap.table = &bytes;
    const int tableItems = static_cast<int>(shorts.Size()) + data[5] % 3 - 1;
    for (long long v : {value, static_cast<long long>(shorts.Std().front()), shorts.Std().front() + 65536LL,
                        static_cast<long long>(bytes.Std().back()), bytes.Std().back() - 256LL}) {
        CheckPositionRule(shortMap, v, tableItems);
        CheckPositionRule(byteMap, v, tableItems);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzLimiter(data, size);
    FuzzNumbers(data, size);
    FuzzKeptRow(data, size);
    FuzzPositionRule(data, size);
    return 0;
}
