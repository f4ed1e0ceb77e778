// Draws a dialog of the class library (CDialog) with Dear ImGui, inside DialogWindow::Draw: its
// caption, then its controls in template order (a group box as a captioned rule over the
// controls after it, a drop-down list with its text as a label beside it, neighbouring radio
// buttons on one line, the push buttons together at the right), mnemonics underlined and the
// focused control framed. What the player does with the mouse goes to the controls as the
// class library's operations (a list item chosen: SelectItem; a button clicked: Click), and
// where each control was drawn is noted in it (MoveWindow, and SetDroppedLayout for an open
// list).
#pragma once

class CDialog;

void DrawDialog(CDialog& dialog);
