// The job folder controls of the "3D Mesh Generation" tab: a drive list and a
// directory list that shows the path from the root down to its directory and
// the directory's subfolders.
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>

class DriveListBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveListBox(QWidget* parent = nullptr);
    // This platform has one drive, the file system root.
    QString drive() const { return QStringLiteral("/"); }
};

class DirListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent = nullptr);
    QString path() const { return path_; }
    // Emits pathChanged only when the path changes.
    void setPath(const QString& path);

signals:
    void pathChanged();

private:
    QString path_;
};
