#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// File names are bytes on the disk, and Qt decodes them as UTF-8: bytes that are
// not UTF-8 become "�" (U+FFFD), which encodes back as other bytes. Such a name
// would open, or write, another file than the one named: it is refused, with its
// bytes shown so that the person can find the file.

// The bytes are UTF-8, strictly: no overlong form, no surrogate, nothing beyond U+10FFFF.
bool EstUtf8(QByteArrayView octets);

// The bytes as a person can read them: UTF-8 characters as they are, any other
// byte and the control characters as \xHH, the backslash doubled.
QString OctetsLisibles(QByteArrayView octets);

// « Nom de fichier illisible (octets : \xfe.met) : il n'est pas en UTF-8. »
QString MessageNomIllisible(QByteArrayView octets);

// Why a name given as bytes (a command line) cannot be used: empty when it is UTF-8.
QString RefusNomOctets(QByteArrayView octets);

// Why a name that was already decoded (a dialog, a folder's listing, a setting)
// cannot be used: one of its parts holds "�" and its folder has an entry whose
// bytes are not UTF-8 and decode to that part, so the name may stand for that
// entry as well as for the file it spells. Empty when the name is safe; a name
// without "�" always is.
QString RefusNomDecode(const QString& chemin);
