#pragma once

// Registers the messaging windows with the window register (core/ui/Forms.h).
void registerMessagingWindows();
