/*
 * Passes a widget's text to vorlane::Utf8ToCp1252Replacing, with '?' as the replacement character.
 */
#include "ui/widget_text.h"

#include "base/code_page.h"

std::string WidgetTextToCp1252(const CString& text) { return vorlane::Utf8ToCp1252Replacing(text.str(), '?'); }
