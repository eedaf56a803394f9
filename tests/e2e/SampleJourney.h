#pragma once

#include "E2E.h"

#include <QObject>
#include <QTest>

// Journeys on a copy of the shipped sample document: its window comes to the
// front before the first test, and every test starts with fresh answers.
class SampleJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {E2E::sampleCopy(QStringLiteral("Novel.qll"))}; }

protected:
    static docWindow* novel() { return E2E::frontDocument(); }

private slots:
    void initTestCase() { QTRY_VERIFY(novel()); }
    void init() { E2E::answers() = {}; }
};
