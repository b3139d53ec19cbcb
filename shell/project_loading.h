// Project loading at start-up, and the editor settings and common names kept at shutdown.
#pragma once

// Loads e_data\EditConfig.dat into EditConfig; a missing or damaged file keeps the defaults and
// leaves the trace line "EditConfig.Load 失敗". Placements are pulled into the full-screen area.
// The window framework's toolbar and status-bar heights are then taken from the settings.
int LoadEditConfig();
// Stores the current stage's path as the last stage and saves e_data\EditConfig.dat.
int SaveEditConfig();
// The common variable names: data\GValInfo.dat, else default\GValInfo.dat, else 256 empty names;
// written to data\GValInfo.dat when the data\ file could not be read.
int LoadVarNames();
// Writes the common variable names to data\GValInfo.dat.
int SaveVarNames();
