#pragma once

class TForm1;
class TForm2;
class TForm3;
class TForm4;

// The four windows, created once each at start in this order and shown and
// hidden until the program ends. Each global is set before its window's
// creation handler runs, so a handler may already use it.
extern TForm1* Form1;  // main menu
extern TForm2* Form2;  // browser
extern TForm3* Form3;  // player
extern TForm4* Form4;  // settings

// Builds the windows. A failure while a window's components are built shows
// the error box and returns false: the program must then end with exit code 1.
// A failure inside a creation handler only ends that handler.
bool createWindows();

// Hides every window before destroying any, so no hide step runs on a window
// that is already gone; then destroys them in reverse order and releases the
// shared state.
void destroyWindows();

int runProgram(int argc, char** argv);
