#pragma once

// A tree view as a screen reader sees it. Qt offers a reader only "Toggle" on a tree's item, which
// selects it and does nothing else: a reader could not open what an item names. Here an item that
// holds others is opened and closed by its "Toggle", and any other item's press does what Enter
// on it does: it becomes the current item and the view takes Enter, through the one press of
// AccessibleActions (nothing under a waiting dialog, carried out after the reader's call returns).
//
// The items are numbered as Qt's tree view numbers them in its notices: the header row first
// (counted even when hidden), then the shown rows, a column each; the item objects are dropped
// together whenever rows come, go or open or close, and a reader asks again.

namespace TreeAccessible {

// Installs the reading once; safe to call again.
void install();

} // namespace TreeAccessible
