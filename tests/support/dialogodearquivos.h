#pragma once

#include <QFileDialog>
#include <QModelIndex>
#include <QTest>
#include <QTreeView>

// The row that lists the file of that name in the dialog's detailed view, once the dialog has read
// its folder, which it does on a thread of its own; an invalid index when it never lists it.
inline QModelIndex linhadoarquivo(const QFileDialog& dialogo, const QString& nome) {
    const auto* detalhe = dialogo.findChild<QTreeView*>();
    if (detalhe == nullptr) {
        return {};
    }
    QModelIndex linha;
    for (int espera = 0; espera < 100 && !linha.isValid(); ++espera) {
        QTest::qWait(20);
        linha =
            detalhe->model()
                ->match(detalhe->model()->index(0, 0, detalhe->rootIndex()), Qt::DisplayRole, nome)
                .value(0);
    }
    return linha;
}
