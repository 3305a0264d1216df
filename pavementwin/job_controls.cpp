/*
 * The drive list holds the one root entry. setPath rebuilds the directory list from a cleaned
 * path: a root row, then each path level indented one step deeper with the deepest one selected,
 * then the directory's subfolders by name. It emits pathChanged after every rebuild.
 */
#include "job_controls.h"

#include <QDir>
#include <QFileInfo>

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent)
{
    addItem(drive());
    setCurrentIndex(0);
}

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent) {}

void DirListBox::setPath(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    // The comparison is made after cleaning, so paths that clean to the same text skip the
    // rebuild.
    if (clean == path_)
        return;
    path_ = clean;
    clear();
    // The path from the root down, then the subfolders.
    QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    addItem(QStringLiteral("/"));
    QString indent = QStringLiteral("  ");
    for (const QString& part : parts) {
        addItem(indent + part);
        indent += QStringLiteral("  ");
    }
    setCurrentRow(count() - 1);
    const QStringList subfolders =
        QDir(clean).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& sub : subfolders)
        addItem(indent + sub);
    emit pathChanged();
}
