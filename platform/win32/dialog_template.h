// The layer's dialog templates in the system's in-memory form: a DLGTEMPLATE
// with DS_SETFONT, its font, and one DLGITEMTEMPLATE per control, each
// control a visible child.
#pragma once

#include <vector>

#include "platform/resources.h"
#include "platform/win32/win32_api.h"

// The words of the template; the data of a vector of words starts at a
// boundary fit for the DWORDs within.
std::vector<WORD> BuildSystemTemplate(const DialogTemplate& dialog);
