// Key/value tables the toolkit keeps its event bindings and lookups in.
#pragma once

#include "runtime/OrvaneRuntime.h"

namespace orvane::runtime {

OrvWord CreateTable(OrvWord sizeHint);
void FreeTable(OrvWord table);
void TableSet(OrvWord table, OrvWord key, OrvWord value);
// 0 when the key or the table is absent.
OrvWord TableGet(OrvWord table, OrvWord key);
void FreeAllTables();

}  // namespace orvane::runtime
