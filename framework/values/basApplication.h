#pragma once

// The module of free procedures shared by the editors and the import and export engine, in the
// namespace framework::basApplication, each rule in a file of its own. They use no widgets; the
// helpers of list and tree widgets are in basApplicationWidgets.h.
#include "framework/values/DataTypeWords.h"            // what a data type word stands for
#include "framework/values/EditorValues.h"             // a row's values and texts, a record copied
#include "framework/values/EmptyFieldValue.h"          // whether a field's value is empty
#include "framework/values/FieldFormats.h"             // the formats of a field's value
#include "framework/values/FieldValidation.h"          // whether a value fits its data type word
#include "framework/values/ImportedValueConversion.h"  // an imported value into its column's value
#include "framework/values/LineLogging.h"              // the lines of a file's run record
#include "framework/values/ProperName.h"               // proper case by the name delimiters
#include "framework/values/RunStatus.h"                // the result codes of a run
