// The modeless database sheet "データベース" with its ten pages.
#pragma once

class cDatabaseSheet {
public:
    virtual ~cDatabaseSheet() = default;
    // Index of the page in front; pages 0 and 1 show animation previews.
    virtual int GetCurPage() const { return -1; }
    // The per-frame tick of the current page.
    virtual void Update(int /*advance*/) {}
};
