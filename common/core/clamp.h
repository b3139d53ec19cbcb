// Clamp: a value below min becomes min, else a value above max becomes max (both ends inclusive).
#pragma once

template <class T>
T Clamp(T* value, T min, T max) {
    if (*value < min)
        *value = min;
    else if (*value > max)
        *value = max;
    return *value;
}
