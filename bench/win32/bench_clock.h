// The system's clocks, the process's memory and a paint forced now, for the Win32 timing programs,
// declared without <windows.h> (its types clash with the framework's).
#pragma once

namespace bench {

double WallSeconds();
double CpuSeconds();  // of the whole process, user and kernel
double PrivateMiB();  // the process's private memory (what Task Manager shows)
// Paints what is invalid in the top-level window of a native control, now.
void PaintNow(void* nativeControl);

}  // namespace bench
