// The kinds of chara effects and screen effects: names, speed notes and the five parameter slots
// of every kind (label, range, default). Kind k (from 1) is at position k - 1 of the name and
// note tables; kind 0 means "none" and has five empty slots.
#pragma once

#include <string>

#include "data/name_table.h"

constexpr int kCharaEffectKinds = 16;
constexpr int kScreenEffectKinds = 13;
constexpr int kEffectParams = 5;

extern const std::string CharaEffectKindNames[kCharaEffectKinds + 1];
extern const std::string CharaEffectKindNotes[kCharaEffectKinds + 1];
// (kinds + 1) x 5 slots, kind-major: parameter i (0..4) of kind k is at k * 5 + i.
extern const ParamSlot CharaEffectKindParams[(kCharaEffectKinds + 1) * kEffectParams];

extern const std::string ScreenEffectKindNames[kScreenEffectKinds + 1];
extern const std::string ScreenEffectKindNotes[kScreenEffectKinds + 1];
extern const ParamSlot ScreenEffectKindParams[(kScreenEffectKinds + 1) * kEffectParams];

// Parameter slot i (0..4) of a kind; an empty slot for a kind or index outside the catalogue.
const ParamSlot& CharaEffectParam(int kind, int i);
const ParamSlot& ScreenEffectParam(int kind, int i);
