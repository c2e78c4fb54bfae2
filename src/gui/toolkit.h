// Everything of the GUI toolkit.
#pragma once

#include "gui/anim.h"
#include "gui/button.h"
#include "gui/font.h"
#include "gui/gui.h"
#include "gui/layout.h"
#include "gui/menu.h"
#include "gui/mouse.h"
#include "gui/object.h"
#include "gui/services.h"
#include "gui/slider.h"
#include "gui/textentry.h"
#include "gui/textlist.h"
#include "gui/textwidget.h"
#include "gui/theme.h"
#include "gui/window.h"
