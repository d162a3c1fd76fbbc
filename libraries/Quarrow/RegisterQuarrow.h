#pragma once

// Makes the library's creatable classes known to the class registry: the lookup object
// ("CodeFilePickerDLL.CCodeFilePickerRS") and the table ("CodeFilePickerDLL.CArray").
void RegisterQuarrow();
