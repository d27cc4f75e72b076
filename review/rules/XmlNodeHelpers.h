#pragma once
// DOM steps the rule and template files need beside the registry-like file
// class: values read and written as direct children only (the file class
// looks values up at any depth, so a missing root "GUID" would otherwise
// find, and overwrite, the first rule's), and emptying a key.
#include <QString>

#include <libxml/tree.h>

namespace tw::xmlnode {

inline QString Name(xmlNodePtr e)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(e->name));
}

inline xmlNodePtr FirstChildNamed(xmlNodePtr parent, const char* name)
{
    for (xmlNodePtr c = xmlFirstElementChild(parent); c; c = xmlNextElementSibling(c))
        if (xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(name)))
            return c;
    return nullptr;
}

// The text of a direct "chars" value; empty when there is none.
inline QString ReadDirectValue(xmlNodePtr parent, const QString& name)
{
    const QByteArray n = name.toUtf8();
    xmlNodePtr e = FirstChildNamed(parent, n.constData());
    if (!e)
        return QString();
    xmlChar* c = xmlNodeGetContent(e);
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(c)).trimmed();
    xmlFree(c);
    return s;
}

// Writes a direct "chars" value; a new one goes first, so that lookups in
// document order meet it before any deeper value of that name.
inline void WriteDirectValue(xmlNodePtr parent, const QString& name, const QString& value)
{
    const QByteArray n = name.toUtf8();
    xmlNodePtr e = FirstChildNamed(parent, n.constData());
    if (!e) {
        e = xmlNewDocNode(parent->doc, nullptr, reinterpret_cast<const xmlChar*>(n.constData()), nullptr);
        if (xmlNodePtr first = xmlFirstElementChild(parent))
            xmlAddPrevSibling(first, e);
        else
            xmlAddChild(parent, e);
    }
    xmlSetProp(e, reinterpret_cast<const xmlChar*>("type"), reinterpret_cast<const xmlChar*>("chars"));
    const QByteArray v = value.toUtf8();
    xmlNodeSetContent(e, nullptr);
    if (!v.isEmpty()) {
        xmlChar* enc = xmlEncodeSpecialChars(parent->doc, reinterpret_cast<const xmlChar*>(v.constData()));
        xmlNodeSetContent(e, enc);
        xmlFree(enc);
    }
}

inline void RemoveChildElements(xmlNodePtr parent)
{
    xmlNodePtr c = parent->children;
    while (c) {
        xmlNodePtr next = c->next;
        xmlUnlinkNode(c);
        xmlFreeNode(c);
        c = next;
    }
}

} // namespace tw::xmlnode
