#pragma once
// Names a member to the visitor by its own name: NOMMER(ModeMarg) is
// v("ModeMarg", ModeMarg).
#define NOMMER(membre) v(#membre, membre)
