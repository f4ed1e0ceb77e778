// The program's document: the game keeps nothing in it.
#pragma once

#include "platform/classlib/CDocument.h"

class CAppDoc : public CDocument {};
