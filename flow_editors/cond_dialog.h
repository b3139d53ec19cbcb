// cCondDlg: the base of the seven condition dialogs (one per condition kind), each a modal
// dialog opened by the condition chooser over one condition of a list.
//
// The controls show and store a working copy of the condition; OK stores every control into it
// and copies it over the list's record (result 1); Cancel, Escape and the close box leave the
// record exactly as it was (result 0). A new row gets the kind's defaults written into the record
// before the controls load. The enable rules of a kind (OnChange) run after the controls load and
// after every change a control reports.
#pragma once

#include <windows.h>

#include "controls/edit_copy_dialog.h"
#include "controls/logic/edit_ctx.h"
#include "data/condition.h"

class cCondDlg : public cEditCopyDlg<cEdCondition> {
public:
    // ctx->record is the cEdCondition edited (nothing is stored when it is null); ownerCtrl and
    // centre place the dialog on the list it edits.
    cCondDlg(int dialogId, cWindow* parent, int mode, const EditCtx* ctx, cWindowManager* manager, cCtrl* ownerCtrl,
             int centre);
    ~cCondDlg() override;

    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // The kind's enable rules; none in the base.
    virtual void OnChange() {}

    const EditCtx& Context() const { return m_Ctx; }
    // The condition the controls are bound to.
    cEdCondition& Work() { return m_Work; }

protected:
    // Writes the kind's defaults into the working copy and the record; called by the kinds'
    // constructors for a new row, before they bind their controls.
    template <class F>
    void WriteNewRowDefaults(F write) {
        if (!m_Ctx.isNew) return;
        write(m_Work);
        if (m_lpRecord) write(*m_lpRecord);
    }
    // Attaches the kind's control vectors (OnInitDialog).
    virtual void AttachKindCtrls() = 0;
    // Runs after the controls show the record and before OnChange (the kinds' own steps).
    virtual void AfterLoad() {}
    // A command of the kind's own: 1 when handled (OnChange is then not run for it).
    virtual int OnKindCommand(WPARAM wParam) {
        (void)wParam;
        return 0;
    }

    // The kind's own command first, then its enable rules after a change a control reports.
    void OnEditCommand(WPARAM wParam) override;

    EditCtx m_Ctx;
};
