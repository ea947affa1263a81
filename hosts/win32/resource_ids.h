// Resource numbers of the Windows program, shared by its resource script and its code.
#pragma once

// The first icon group is the file's icon: the head of the about dialog.
#define NOCTIVA_ICON_APP 1
// The face of the background window.
#define NOCTIVA_ICON_BGFORM 2
// String 1: the title the host's list of screen savers shows.
#define NOCTIVA_STRING_TITLE 1
