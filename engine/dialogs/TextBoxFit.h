#pragma once

#include <QObject>

class QPlainTextEdit;

namespace engine {

// Keeps a read-only text box as high as its text wrapped to the box's width, and never lower than
// the rows it is given, so its text reads whole without scrolling: it fits again whenever the
// text, the width or the font changes. It lives as the box's child.
class TextBoxFit : public QObject {
public:
    TextBoxFit(QPlainTextEdit& box, int leastRows);

    // The height the box needs to show its whole text at its present width and font.
    static int HeightFor(const QPlainTextEdit& box, int leastRows);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fit();

    QPlainTextEdit& m_box;
    const int m_leastRows;
};

}  // namespace engine
