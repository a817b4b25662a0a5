#pragma once
// The screens and rows that no menu opens in this edition, offered to the console's
// `open`, each as a person would find it.

#include "console/OpenableScreens.h"

void addOpenableScreens(platform::OpenableScreens& openable);
