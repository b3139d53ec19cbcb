#pragma once

// A stage or world-map cell is 32 pixels square, on screen and in the pictures it is cut from.
constexpr int kCell = 32;
