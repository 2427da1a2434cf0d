#pragma once
// A tab bar as a screen reader should know it: a list of its tabs, each named
// by its caption and chosen by a press, and the scroll buttons only while they
// are on screen. (Qt lists both scroll buttons always, though they show only
// when the tabs do not fit, which on our fixed windows they always do.)
#include <QAccessible>

// Installs the tab bars' interface, once.
void PestanasAccesibles();
