// DeleteAndNull: owners replace and close the objects they hold in member slots this way. The
// slot is emptied before the object is deleted, so nothing reached during the deletion (a window
// being destroyed sends messages) finds the half-deleted object through it.
#pragma once

template <class T>
void DeleteAndNull(T*& slot) {
    if (!slot) return;
    T* object = slot;
    slot = nullptr;
    delete object;
}
