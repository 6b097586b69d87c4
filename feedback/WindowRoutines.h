#pragma once
// Routines every dialog of the program shares: placing a window over the active window or over a control
// and keeping it on the screen, the white focus colour of edit fields, and the Ctrl shortcuts that type
// the characters a keyboard may lack.
//
// Positions are those of the whole window, frame included (QWidget::pos and frameGeometry), in pixels of
// the virtual desktop. "The screen" is the available area (without panels) of the screen the window is
// on, or of the primary screen while it is on none.
//
// The window system tells a window its frame only after the window is first shown. Until then a box (a
// dialog) is taken to get the frame of the program's framed windows (the one it is placed over, the
// active one, or any shown one), so that its first showing lands where every later one does; a
// borderless box gets none. Other windows are placed by what is known of them, CentreOnWindow aside.

#include <QColor>
#include <Qt>

class QLineEdit;
class QWidget;

// Keeps the window's frame at least 4 pixels inside the screen: a left edge less than 4 becomes 4,
// otherwise one beyond screen width - window width - 4 becomes that; the same for the top edge with the
// height.
void KeepOnScreen(QWidget* window);

// Centres the window over the client area of the program's active window, then KeepOnScreen. With no
// active window (or when the window itself is the active one) it is centred on the screen. The client
// area is the part of the active window below its menu bar.
//   centre x = active left + active frame width / 2
//   centre y = active top + active frame height - client height / 2
//   left = centre x - width / 2, top = centre y - height / 2 (integer division)
void CentreOnActiveForm(QWidget* window);

// Centres the window's frame on the screen. A window not shown yet has no frame: it is centred by its
// own size now and centred again by its frame once the window system has framed it.
void CentreOnScreen(QWidget* window);

// Centres the window's frame on the frame of another window, then KeepOnScreen. A window not framed yet
// is taken to get a frame like the other one's.
void CentreOnWindow(QWidget* window, const QWidget* over);

// Centres the window on the control's middle (its client origin on the screen plus half its width and
// half its height), then KeepOnScreen.
void CentreOnControl(QWidget* window, const QWidget* control);

// The colour of a rejected edit: an edit whose background (QPalette::Base) is this colour keeps the
// normal colour it had before it was marked.
inline const QColor RejectedEditColour = QColor(Qt::red);
// The normal background of the dialogs' edit fields: silver.
inline const QColor NormalEditColour = QColor(192, 192, 192);

// Paints the edit's background (QPalette::Base) with the colour.
void SetEditBase(QLineEdit* edit, const QColor& colour);
// Paints the edit with the colour and remembers it as the edit's normal colour.
void SetNormalColour(QLineEdit* edit, const QColor& colour);
// A dialog's edit field from the start: black text on NormalEditColour, remembered as its normal colour.
void SetEditColours(QLineEdit* edit);

// On getting the focus: remembers the edit's background as its normal colour unless it is red, then
// paints it white.
void FocusColour(QLineEdit* edit);
// On losing the focus: paints the edit with its remembered normal colour (the style's colour when
// nothing was remembered).
void NormalColour(QLineEdit* edit);

// Ctrl+2 "{", Ctrl+3 "}", Ctrl+D "\" (the degree mark), Ctrl+E "`", Ctrl+P "~". With Ctrl held and one
// of these keys, the character is sent as a typed key (press and release) to the focused control of the
// active window, where the receiving dialog's own key filters see it like any other key, and true is
// returned (the caller then eats the Ctrl key). Any other key, any key without Ctrl, or no focused control
// does nothing and returns false.
bool CharShortcut(int key, Qt::KeyboardModifiers modifiers);

// Plays the cue once the box has appeared and painted, not inside its show: PlayCue lets the windows
// process their pending events, which may already have answered or closed the box (then nothing plays).
void PlayCueWhenShown(QWidget* box, int cue);
