#pragma once

class QApplication;

// One friendly look for all four windows: large, rounded, bright controls.
void applyProgramStyle(QApplication& application);
