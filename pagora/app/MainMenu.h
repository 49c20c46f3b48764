#pragma once
// The main menu (resource 128), its accelerators and the prompt of every
// command: the status-bar text and, after a newline, the tool tip.

// Registers the menu, the accelerator table and the prompt strings.
void RegisterMainMenu();
