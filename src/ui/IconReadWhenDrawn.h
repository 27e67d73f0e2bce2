#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QString>

// An icon whose picture is read from its file when it is first drawn, not
// when it is made: where the icon is seldom drawn (the web page's framed
// windows), reading it at start-up only delays the first frame.
class IconReadWhenDrawn : public QIconEngine
{
public:
    explicit IconReadWhenDrawn(const QString &file) : file_(file) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QIconEngine *clone() const override { return new IconReadWhenDrawn(file_); }

private:
    const QIcon &icon();

    QString file_;
    QIcon icon_;
};
