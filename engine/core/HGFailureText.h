// The text of a box that reports a file the game cannot use: the operation's own words first
// ("HGTextureDrawer::Init failed."), then on a line of its own the file and why it cannot be
// used ("dat\Title\title.png: the file is missing").
#pragma once

#include "platform/classlib/CString.h"
#include "platform/win32/LastError.h"

#include <string>

// The cause is the one the refusing call left (GetLastErrorText) unless given; a failure that
// left none is said to be of unknown cause.
CString FileFailureText(const CString& start, const CString& file,
                        const std::string& cause = GetLastErrorText());
