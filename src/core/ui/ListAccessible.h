#pragma once

// A list view as a screen reader sees it, and what a reader's press on one of its items does. Qt
// offers a reader only "Toggle" on a list's item, which selects it in the view and does nothing
// else. So a reader choosing an item of a combo box's drop-down list left the box as it was, and
// ticking an item of a tick list selected it without ticking it. Here:
//
// - an item of a combo box's list is chosen by its press (and by selecting its row through the
//   list's table): the box takes it as the current item and reports it as chosen (`activated`,
//   `textActivated`), and its list closes, exactly as a choice with the mouse;
// - an item that can be ticked is ticked and unticked by its "Toggle", as Space and a click on
//   its box do (the model is told, so the view's signals follow);
// - any other item's "Toggle" selects and unselects it, as Qt's does.
//
// Every press goes through AccessibleActions (nothing under a waiting dialog, on a disabled list
// or a hidden or disabled item; carried out after the reader's call returns), the selection of a
// row through the list's table too. The items are numbered by their rows, as a list view numbers them
// in its notices; the item objects are dropped together whenever rows come or go.

namespace ListAccessible {

// Installs the reading once; safe to call again.
void install();

} // namespace ListAccessible
