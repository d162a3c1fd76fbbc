/*
 * Stands in for the picker's host. Each override appends its own name to calls and keeps the
 * arguments it got. It then writes an answer into an out-parameter only when the test set one, so
 * an unset answer leaves the control's value as it was passed.
 */
#pragma once

#include "controls/Vindle/CodeFilePickerHost.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A host that records every call and answers as the test sets it up.
class RecordingHost : public vindle::CodeFilePickerHost {
public:
    // Records one RetrieveCodeFile call; heldCode and heldDescription are the in/out values as
    // they came in, before any answer replaces them.
    struct Retrieve {
        QString codeType, description, defCodeText, defDescText, heldCode, heldDescription;
    };

    std::optional<QString> codeAnswer;
    std::optional<QString> descriptionAnswer;
    bool cancel = false;
    std::optional<QString> afterGetCodeAnswer;
    std::optional<QString> afterGetDescAnswer;

    QStringList calls;
    std::vector<Retrieve> retrieves;
    QStringList afterGetCodeArgs;
    QStringList afterGetDescArgs;

    void RetrieveCodeFile(const QString& vCodeType, const QString& vDesc, const QString& vDefCodeText,
                          const QString& vDefDescText, QString& vCodeVal, QString& vDescVal, bool& Cancel) override
    {
        calls << QStringLiteral("RetrieveCodeFile");
        retrieves.push_back({vCodeType, vDesc, vDefCodeText, vDefDescText, vCodeVal, vDescVal});
        if (codeAnswer)
            vCodeVal = *codeAnswer;
        if (descriptionAnswer)
            vDescVal = *descriptionAnswer;
        // Cancel is assigned on every call and is false unless the test set cancel.
        Cancel = cancel;
    }

    void AfterGetCode(const QString& vCodeType, const QString& vCode, QString& vDescription) override
    {
        calls << QStringLiteral("AfterGetCode");
        // Adds three entries per call, with the description as the control passed it, before the
        // answer replaces it.
        afterGetCodeArgs << vCodeType << vCode << vDescription;
        if (afterGetCodeAnswer)
            vDescription = *afterGetCodeAnswer;
    }

    void AfterGetDesc(const QString& vCodeType, const QString& vDesc, QString& vCode) override
    {
        calls << QStringLiteral("AfterGetDesc");
        afterGetDescArgs << vCodeType << vDesc << vCode;
        if (afterGetDescAnswer)
            vCode = *afterGetDescAnswer;
    }
};
