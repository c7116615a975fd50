// Everything a program of this framework may call.
#pragma once

#include <fw/types.h>
#include <fw/winconst.h>
#include <fw/wnd.h>
#include <fw/gdi.h>
#include <fw/ddx.h>
#include <fw/dlgs.h>
#include <fw/app.h>
#include <fw/shell.h>
