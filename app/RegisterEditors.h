#pragma once

// Makes every editor form known to the main window by its name, one line per editor.
void RegisterEditors();
