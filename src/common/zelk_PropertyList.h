#pragma once
// A property list: a root dictionary read from and written to Apple's XML
// property-list text ("-//Apple Computer//DTD PLIST 1.0//EN"). Reading never
// fetches or resolves the DTD, and text that is not a well-formed plist with a
// <dict> at the top gives an empty root rather than an error.
//
// The writer lays the text out as Apple does: one element a line, one tab per
// level, Base64 data in lines of 60 characters one level deeper than its
// element, dates as YYYY-MM-DDTHH:MM:SSZ in UTC.

#include "zelk_ArrayProperty.h"
#include "zelk_DictProperty.h"

class zelk_PropertyList {
 public:
  zelk_PropertyList() = default;
  explicit zelk_PropertyList(const QString& xmlText);
  // From the bytes of a file: UTF-8, or UTF-16/32 with a byte-order mark.
  static zelk_PropertyList FromXMLBytes(const QByteArray& xmlBytes);

  QString GetXMLString() const;
  QByteArray GetXMLBytes() const { return GetXMLString().toUtf8(); }

  // Shortcuts to the root dictionary.
  template <class T>
  void Add(const QString& key, T&& value) {
    pRoot->Add(key, std::forward<T>(value));
  }
  void Clear() { pRoot->Clear(); }
  // Whether property is the root or occurs inside it.
  bool Contains(const zelk_PropertyPtr& property) const;
  qsizetype Count() const { return pRoot->Count(); }
  zelk_PropertyPtr GetItem(qsizetype index) const { return pRoot->GetItem(index); }
  zelk_PropertyPtr GetItem(const QString& key) const { return pRoot->GetItem(key); }
  QString GetItemAsString(qsizetype index) const { return pRoot->GetItemAsString(index); }
  QString GetItemAsString(const QString& key) const { return pRoot->GetItemAsString(key); }
  QString GetKey(qsizetype index) const { return pRoot->GetKey(index); }
  bool HasKey(const QString& key) const { return pRoot->HasKey(key); }
  void Remove(const QString& key) { pRoot->Remove(key); }

  // Never null.
  std::shared_ptr<zelk_DictProperty> pRoot = std::make_shared<zelk_DictProperty>();

  static constexpr const char* kDocType =
      "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">";

 private:
  void BuildFrom(const pugi::xml_document& doc);
};
