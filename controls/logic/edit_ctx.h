// The edit context a list's owner hands, by value, to the modal dialog that edits one row.
#pragma once

struct EditCtx {
    void* record = nullptr;  // the row's record in the list's working vector
    int isNew = 0;           // 1: the row was inserted just before the dialog opened
    int distance = 0;        // condition lists: the distance conditions are offered
};
