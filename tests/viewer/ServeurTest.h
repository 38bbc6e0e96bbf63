#pragma once

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// A small web server on 127.0.0.1 for the viewer's tests. It also answers as a
// proxy, so that an address on the web can be seen requested without the network.
class ServeurTest {
 public:
  struct Page {
    QByteArray type;
    QByteArray contenu;
    QByteArray entetes = {};  // more header lines, each ending with CR LF
    int delaiMs = 0;          // a slow server: the answer comes that long after the request
  };

  ServeurTest() {
    m_pages.insert("/page1", Html("Première page"));
    m_pages.insert("/page2", Html("Deuxième page"));
    m_pages.insert("/page3", Html("Troisième page"));
    m_pages.insert("/page4", Html("Quatrième page"));
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(18, 58, 102));
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    m_pages.insert("/image.png", {"image/png", png.data()});
    QObject::connect(&m_serveur, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* client = m_serveur.nextPendingConnection()) Sert(client);
    });
    m_serveur.listen(QHostAddress::LocalHost);
  }

  bool Ecoute() const { return m_serveur.isListening(); }
  quint16 Port() const { return m_serveur.serverPort(); }
  // An address of this server as the main program writes them: without a scheme.
  QString Adresse(const QString& chemin) const {
    return QStringLiteral("127.0.0.1:%1%2").arg(Port()).arg(chemin);
  }
  const Page& Contenu(const QString& chemin) const { return m_pages.find(chemin).value(); }
  void Ajoute(const QString& chemin, const Page& page) { m_pages.insert(chemin, page); }
  void AjoutePage(const QString& chemin, const QString& titre, const QString& corps = {}) {
    m_pages.insert(chemin, Html(titre, corps));
  }
  // The targets of the requests received, in order: a path, or a whole address
  // when asked as a proxy.
  const QStringList& Requetes() const { return m_requetes; }

 private:
  static Page Html(const QString& titre, const QString& corps = {}) {
    return {"text/html; charset=utf-8",
            QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                           "</head><body><h1>%1</h1>%2</body></html>")
                .arg(titre, corps)
                .toUtf8()};
  }

  void Sert(QTcpSocket* client) {
    QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] {
      QByteArray& recu = m_recus[client];
      recu += client->readAll();
      if (!recu.contains("\r\n\r\n")) return;
      const QList<QByteArray> ligne = recu.left(recu.indexOf("\r\n")).split(' ');
      m_recus.remove(client);
      const QString cible = ligne.size() >= 2 ? QString::fromLatin1(ligne.at(1)) : QString();
      m_requetes << cible;
      Repond(client, cible);
    });
  }

  void Repond(QTcpSocket* client, const QString& cible) {
    const QUrl url(cible);
    QString chemin = cible;
    if (url.isValid() && !url.scheme().isEmpty()) {
      const bool ici = url.host() == QStringLiteral("127.0.0.1") && url.port() == Port();
      chemin = ici ? url.path() : QString();
    }
    Page page{"text/html; charset=utf-8",
              "<html><head><title>Service distant</title></head></html>"};
    QByteArray statut = "200 OK";
    if (!chemin.isNull()) {
      const auto trouvee = m_pages.constFind(chemin);
      if (trouvee != m_pages.constEnd()) {
        page = *trouvee;
      } else {
        statut = "404 Not Found";
        page = {"text/plain", "absent"};
      }
    }
    const QByteArray reponse = "HTTP/1.1 " + statut + "\r\nContent-Type: " + page.type +
                               "\r\nContent-Length: " + QByteArray::number(page.contenu.size()) +
                               "\r\nCache-Control: no-store\r\n" + page.entetes +
                               "Connection: close\r\n\r\n" + page.contenu;
    const auto envoie = [client, reponse] {
      client->write(reponse);
      client->disconnectFromHost();
    };
    if (page.delaiMs > 0)
      QTimer::singleShot(page.delaiMs, client, envoie);
    else
      envoie();
  }

  QTcpServer m_serveur;
  QHash<QString, Page> m_pages;
  QHash<QTcpSocket*, QByteArray> m_recus;
  QStringList m_requetes;
};
