#pragma once
// A low header that reaches up into a screen: the layering check must refuse it.

#include "menus/HomeGUI.h"
#include "platform/core/Component.h"
