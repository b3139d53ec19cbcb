// The world-map editing state, one global object for the whole run.
#pragma once

class cWorldMapEditState {
public:
    cWorldMapEditState() = default;
};
