// How a pattern list names its selection or one item (_tagPatternItemRef).
#pragma once

#include "PatternListCtrl.h"
