// Resource numbers shared by k274.rc and the window code.
#pragma once

// The first icon, which Explorer shows for k274.exe.
#define IDI_K274 1
