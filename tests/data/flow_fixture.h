// Hand-built bodies of commands and flows for the flow tests and the fuzz seeds.
#pragma once

#include <string>
#include <vector>

#include "data/command_kinds.h"
#include "tests/data/data_bytes.h"
#include "tests/data/layout_fixture.h"

struct CmdSpec {
    int table = 0, kind = 0;
    std::string text;
    int time = 0, clone = 0, parallel = 0, sound = 0, silent = 1, anime = 0;
    bool hasMove = false, hasShot = false;
    Bytes move, shot;  // bodies, when present
    std::vector<Bytes> flows;
    std::vector<int64_t> params;
};

inline Bytes CommandBody(const CmdSpec& c) {
    Bytes b;
    b.i32(8).u8(c.table).u8(c.kind).i16(c.time).i16(c.clone).u8(c.parallel).i16(c.sound).u8(c.silent).i16(c.anime);
    b.i32(1).str(c.text);
    if (c.hasMove) b.i32(1).cat(c.move);
    else b.i32(0);
    if (c.hasShot) b.i32(1).cat(c.shot);
    else b.i32(0);
    b.i32(static_cast<int64_t>(c.flows.size()));
    for (const Bytes& f : c.flows) b.cat(f);
    b.i32(static_cast<int64_t>(c.params.size()));
    for (int64_t p : c.params) b.i32(p);
    return b;
}

struct FlowSpec {
    int id = 0, group = 0, testOnly = 0, judge = 0, latch = 0, trigger = 0, ease = 3, repeat = 0;
    std::vector<Bytes> conds, keys, commands;
};

inline Bytes FlowBody(const FlowSpec& f) {
    Bytes b;
    b.i32(8).u8(f.id).u8(f.group).u8(f.testOnly).u8(f.judge).u8(f.latch).u8(f.trigger).u8(f.ease).u8(f.repeat).i32(0);
    for (const std::vector<Bytes>* list : {&f.conds, &f.keys, &f.commands}) {
        b.i32(static_cast<int64_t>(list->size()));
        for (const Bytes& e : *list) b.cat(e);
    }
    return b;
}

inline Bytes KeyCondBody(int judge) {
    Bytes b;
    b.i32(5).u8(0).i16(1).i16(60).u8(0).u8(judge).i32(0).i32(19);
    for (int i = 0; i < 19; ++i) b.u8(i == 11 ? 1 : 0);
    return b;
}

// A flow with a condition, a key condition, a movement command, a shot command with a text and
// an item command holding a nested flow.
inline Bytes RichFlow() {
    CmdSpec move;
    move.kind = kCmdLineMove;
    move.time = 1;
    move.hasMove = true;
    move.move = LayoutBody(MoveLayout(), MoveDefaults(), 511);
    CmdSpec shot;
    shot.kind = kCmdShot;
    shot.hasShot = true;
    shot.shot = LayoutBody(ShotLayout(), ShotDefaults(), 511);
    shot.text = "text";
    FlowSpec inner;
    inner.commands = {CommandBody(move)};
    CmdSpec change;
    change.table = 1;
    change.kind = kItemCmdFlowChange;
    change.flows = {FlowBody(inner)};
    change.params = {1, 2};
    FlowSpec outer;
    outer.id = 4;
    outer.conds = {LayoutBody(ConditionLayout(), MakeValues(ConditionLayout(), {{1, {1}}}), 511)};
    outer.keys = {KeyCondBody(2)};
    outer.commands = {CommandBody(move), CommandBody(shot), CommandBody(change)};
    return FlowBody(outer);
}

// Flows nested `depth` deep through item commands "フローの変更": each level is a flow holding
// one command that holds the next flow. Built by splitting one level around its inner flow.
inline Bytes NestedFlow(int depth) {
    CmdSpec change;
    change.table = 1;
    change.kind = kItemCmdFlowChange;
    change.params = {0, 0};
    change.flows = {Bytes().hex("ee")};  // a marker where the inner flow goes
    FlowSpec level;
    level.commands = {CommandBody(change)};
    const Bytes one = FlowBody(level);
    size_t marker = 0;
    while (one.v[marker] != 0xee) ++marker;
    Bytes b;
    for (int i = 1; i < depth; ++i) b.v.insert(b.v.end(), one.v.begin(), one.v.begin() + static_cast<long>(marker));
    b.cat(FlowBody(FlowSpec()));
    for (int i = 1; i < depth; ++i) b.v.insert(b.v.end(), one.v.begin() + static_cast<long>(marker) + 1, one.v.end());
    return b;
}

