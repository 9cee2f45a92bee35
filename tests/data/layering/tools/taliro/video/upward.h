#pragma once
// A video header that reaches a tool folder its library does not link: the layering check must reject it.
#include "taliro/output/output_file.h"
#include "taliro/pack/pack.h"
