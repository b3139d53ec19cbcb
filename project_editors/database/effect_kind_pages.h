// Tabs 5 and 6 of the database window: presets of the game's chara effects ("キャラエフェクト")
// and screen effects ("画面エフェクト"). A preset is a kind and five parameters whose captions,
// use and ranges depend on the kind; changing the kind puts in the new kind's defaults. The chara
// effect page shows a swatch of the colour of "色変化".
#pragma once

#include <cstdint>
#include <string>

#include "data/database_records.h"
#include "data/effect_catalogue.h"
#include "project_editors/database/database_page.h"

// The catalogue of one family of effect kinds.
struct cEffectKindTables {
    const std::string* names;  // kind k at k - 1, ended by an empty string
    const std::string* notes;  // kind k at k - 1
    const ParamSlot& (*param)(int kind, int index);
    int kinds;                 // kinds 1..kinds
    int swatchKind;            // the kind that shows the colour swatch; 0: no swatch
};

extern const cEffectKindTables CharaEffectKinds;
extern const cEffectKindTables ScreenEffectKinds;

// The description of a kind; empty for a kind outside the catalogue.
const std::string& EffectKindNote(const cEffectKindTables& tables, int kind);
// The index into the editor palette that the swatch shows for a value of "色": 0..255.
int SwatchColourIndex(int value);

template <class T>
class cEffectKindPage : public cTablePage<T> {
public:
    cEffectKindPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager, CheckedVector<T>* table,
                    unsigned listId, const cEffectKindTables& tables);

    void Reload() override;
    // Every parameter edit to -9999..9999, so that a record loads without being clamped to the
    // ranges of the kind shown before.
    void WidenParamRanges();
    // Captions, enables and (with setRanges) ranges of the parameters and the description for
    // the kind the combo shows; with applyDefaults, a kind other than the remembered one puts its
    // defaults into the five edits. The kind shown is remembered.
    void ApplyKindRule(int setRanges, int applyDefaults);
    // The swatch: entry "色" of the editor palette (chara effects, the colour kind only).
    void DrawColourPreview();
    void Draw() override;

    int RememberedKind() const { return m_RememberedKind; }

protected:
    void OnRecordLoaded() override;
    int OnPageCommand(WPARAM wParam) override;
    void OnPageInit() override;
    void AfterMessage() override { Draw(); }

    int ShownKind();
    cCtrlEditVal<int>* ParamEdit(int i);

    const cEffectKindTables& m_Tables;
    int m_RememberedKind = -1;  // -1 until the page is initialised
};

class cCharaEffectPage : public cEffectKindPage<cEdCharaEffect> {
public:
    cCharaEffectPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager);
};

class cScreenEffectPage : public cEffectKindPage<cEdScrEffect> {
public:
    cScreenEffectPage(int dialogId, cWindow* parent, int kind, cWindowManager* manager);
};
