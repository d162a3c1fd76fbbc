#pragma once

#include <QString>

namespace vindle {

// The host's side of the code file picker: the events that hand values back. The control calls
// them synchronously and reads the values only after the call returns. A host overrides what it
// handles; the defaults leave every value as it came, as an unhandled event does.
class CodeFilePickerHost {
public:
    virtual ~CodeFilePickerHost() = default;

    // A pull-down: show the lookup of code type vCodeType and set vCodeVal and vDescVal to the
    // chosen row, or set Cancel to leave the boxes as they are.
    virtual void RetrieveCodeFile(const QString& vCodeType, const QString& vDesc, const QString& vDefCodeText,
                                  const QString& vDefDescText, QString& vCodeVal, QString& vDescVal, bool& Cancel)
    {
        (void)vCodeType, (void)vDesc, (void)vDefCodeText, (void)vDefDescText, (void)vCodeVal, (void)vDescVal,
            (void)Cancel;
    }

    // The description of a typed code; left empty, the description box is emptied.
    virtual void AfterGetCode(const QString& vCodeType, const QString& vCode, QString& vDescription)
    {
        (void)vCodeType, (void)vCode, (void)vDescription;
    }

    // The code of a typed description; left empty, the code box is emptied.
    virtual void AfterGetDesc(const QString& vCodeType, const QString& vDesc, QString& vCode)
    {
        (void)vCodeType, (void)vDesc, (void)vCode;
    }
};

}  // namespace vindle
