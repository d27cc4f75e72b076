#pragma once
// Scratch profiles, the registry of the test program, captured message boxes
// and XPath over a written profile.
#include "common/AppHooks.h"
#include "platform/registry/Registry.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/c14n.h>
#include <libxml/xpath.h>

namespace profiletest {

// A fresh folder per call.
inline QString freshDir(const QString& tag)
{
    static int n = 0;
    const QString d = twtest::scratchDir() + QStringLiteral("/%1-%2").arg(tag).arg(++n);
    QDir().mkpath(d);
    return d;
}

inline QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

// Records every message box and answers it like the headless presenter.
class CapturedMessages : public tw::IMessagePresenter {
public:
    CapturedMessages() { tw::setMessagePresenter(this); }
    ~CapturedMessages() override { tw::setMessagePresenter(nullptr); }
    int present(tw::MessageBoxRequest& r) override
    {
        texts << r.text;
        return tw::HeadlessMessagePresenter::safeResult(r);
    }
    QStringList texts;
};

// The program's keys of the test registry go before each test.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        r.DeleteKey(QStringLiteral("\\Software\\Tarnwell"));
    }
    CapturedMessages messages;
};

// The string value of an XPath expression over a file ("" when it does not parse).
inline QString xpath(const QString& file, const QString& expr)
{
    const QByteArray path = QFile::encodeName(file);
    xmlDocPtr doc = xmlReadFile(path.constData(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return {};
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
    const QByteArray e = QStringLiteral("string(%1)").arg(expr).toUtf8();
    xmlXPathObjectPtr obj = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(e.constData()), ctx);
    QString out;
    if (obj && obj->stringval)
        out = QString::fromUtf8(reinterpret_cast<const char*>(obj->stringval));
    xmlXPathFreeObject(obj);
    xmlXPathFreeContext(ctx);
    xmlFreeDoc(doc);
    return out.trimmed();
}

// The canonical form (C14N, as xmllint --c14n writes it) of the subtree of the
// first element an XPath expression selects; empty when there is none.
inline QByteArray canonical(const QString& file, const QString& expr)
{
    const QByteArray path = QFile::encodeName(file);
    xmlDocPtr doc = xmlReadFile(path.constData(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return {};
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
    const QByteArray e = QStringLiteral("(%1)[1]/descendant-or-self::node() | (%1)[1]/descendant-or-self::*/@*")
                             .arg(expr)
                             .toUtf8();
    xmlXPathObjectPtr obj = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(e.constData()), ctx);
    QByteArray out;
    if (obj && obj->nodesetval && obj->nodesetval->nodeNr > 0) {
        xmlChar* mem = nullptr;
        const int n = xmlC14NDocDumpMemory(doc, obj->nodesetval, 0, nullptr, 0, &mem);
        if (n >= 0)
            out = QByteArray(reinterpret_cast<const char*>(mem), n);
        xmlFree(mem);
    }
    xmlXPathFreeObject(obj);
    xmlXPathFreeContext(ctx);
    xmlFreeDoc(doc);
    return out;
}

// twtool with its output.
inline int twtool(const QStringList& args, QString* out = nullptr, QString* err = nullptr)
{
    QByteArray o, e;
    const int rc = twtest::runProgram(QStringLiteral("twtool"), args, &o, &e);
    if (out)
        *out = QString::fromUtf8(o);
    if (err)
        *err = QString::fromUtf8(e);
    return rc;
}

} // namespace profiletest
