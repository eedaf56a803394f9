#pragma once

#include <QString>
#include <QStringList>

// Text helpers with the framework's semantics: positions count from 1, a
// search that finds nothing gives 0, and comparisons ignore letter case.

int InStr(const QString& source, const QString& find);
int InStr(int start, const QString& source, const QString& find);
// Case-sensitive search.
int InStrB(int start, const QString& source, const QString& find);

QString Mid(const QString& source, int start);
QString Mid(const QString& source, int start, int length);
QString Left(const QString& source, int count);
QString Right(const QString& source, int count);

// Fields are counted from 1; a separator of "" gives the whole text as one field.
int CountFields(const QString& source, const QString& separator);
QString NthField(const QString& source, const QString& separator, int index);

// Replace the first / every occurrence, matching without regard to case.
QString Replace(const QString& source, const QString& find, const QString& with);
QString ReplaceAll(const QString& source, const QString& find, const QString& with);

// Equality and ordering without regard to case.
bool TextEquals(const QString& a, const QString& b);
int TextCompare(const QString& a, const QString& b);

QString Titlecase(const QString& source);
