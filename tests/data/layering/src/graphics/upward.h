#pragma once
// A graphics header that reaches up into the form runtime: the layering check must reject it.
#include "platform/result.h"
#include "runtime/window.h"
