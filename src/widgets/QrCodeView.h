#pragma once

#include <QString>
#include <QWidget>

#include <vector>

// A QR code of a text, drawn afresh at the widget's size: dark modules on
// white, with the quiet zone of four modules that readers need around it,
// every module the same whole number of device pixels where the size allows.
class QrCodeView : public QWidget
{
public:
    explicit QrCodeView(QWidget *parent = nullptr);

    // Empty text shows nothing; a text too long for a QR code neither.
    void setText(const QString &text);
    QString text() const { return text_; }
    // Modules a side of the code itself (21 for version 1, 4 more each
    // version); 0 while there is no code.
    int codeModules() const { return size_; }
    // Modules a side, quiet zone included; 0 while there is no code.
    int modulesASide() const { return size_ == 0 ? 0 : size_ + 2 * quietZone; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int quietZone = 4;

    QString text_;
    int size_ = 0;
    std::vector<bool> modules_;
};
