#pragma once
// Reads the parameters of one retrieval and remembers the first problem:
// a value of the wrong kind (a scalar where an object belongs, or the
// reverse), an object of another class, or a required object that is
// missing. Used by the retrieval methods only.

#include <QString>

#include <any>
#include <functional>
#include <memory>

namespace zelk_PS {

class RetrievalParameters {
 public:
  using Lookup = std::function<const std::any*(const QString& key)>;

  // code names the retrieval in failure codes ("RTT" gives "(DCC.RTT.BP.TME)").
  RetrievalParameters(Lookup lookup, const QString& code) : pLookup(std::move(lookup)), pCode(code) {}

  template <class T>
  std::shared_ptr<T> Object(const QString& key, bool required) {
    const std::any* value = pLookup(key);
    if (!value || !value->has_value()) {
      if (required) Note(QStringLiteral("NOE"));
      return nullptr;
    }
    if (const auto* object = std::any_cast<std::shared_ptr<T>>(value)) {
      if (!*object && required) Note(QStringLiteral("NOE"));
      return *object;
    }
    Note(IsScalar(*value) ? QStringLiteral("TME") : QStringLiteral("ICE"));
    return nullptr;
  }

  // A missing flag or text reads as false or empty text.
  bool Boolean(const QString& key) { return Scalar<bool>(key, false); }
  QString Text(const QString& key) { return Scalar<QString>(key, QString()); }
  quint32 Flags(const QString& key) { return Scalar<quint32>(key, 0); }

  bool HasProblem() const { return !pProblem.isEmpty(); }
  // "(DCC.RTT.BP.TME)" and the like.
  QString FailureCode() const { return QStringLiteral("(DCC.") + pCode + QStringLiteral(".BP.") + pProblem + u')'; }

 private:
  template <class T>
  T Scalar(const QString& key, T fallback) {
    const std::any* value = pLookup(key);
    if (!value || !value->has_value()) return fallback;
    if (const auto* v = std::any_cast<T>(value)) return *v;
    Note(QStringLiteral("TME"));
    return fallback;
  }

  static bool IsScalar(const std::any& value) {
    const std::type_info& t = value.type();
    return t == typeid(bool) || t == typeid(QString) || t == typeid(int) || t == typeid(qint64) ||
           t == typeid(quint32) || t == typeid(double);
  }

  void Note(const QString& problem) {
    if (pProblem.isEmpty()) pProblem = problem;
  }

  Lookup pLookup;
  QString pCode;
  QString pProblem;
};

}  // namespace zelk_PS
