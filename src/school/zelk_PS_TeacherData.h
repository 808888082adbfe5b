#pragma once
// A teacher as it goes into a document, and the list a teacher retrieval
// returns.

#include "zelk_PS_Fwd.h"
#include "zelk_PS_Shared.h"

#include <QString>

#include <memory>
#include <vector>

namespace zelk_PS {

class TeacherData {
 public:
  explicit TeacherData(qint64 id = 0, const QString& teacherNumber = QString(), const QString& lastFirst = QString(),
                       const QString& teamName = QString());
  // Reads a "Teacher" element; see BuildFromXML.
  explicit TeacherData(pugi::xml_node element);

  qint64 ID() const { return pID; }
  QString ID_String() const;
  const QString& TeacherNumber() const { return pTeacherNumber; }
  const QString& LastFirst() const { return pLastFirst; }
  const QString& TeamName() const { return pTeamName; }
  void SetID(qint64 id) { pID = id; }
  void SetTeacherNumber(const QString& teacherNumber) { pTeacherNumber = teacherNumber; }
  void SetLastFirst(const QString& lastFirst) { pLastFirst = lastFirst; }
  void SetTeamName(const QString& teamName) { pTeamName = teamName; }

  // A new element "Teacher" (not yet placed in the tree).
  pugi::xml_node GetXMLElement(pugi::xml_document& doc) const;
  // "ID", "TeacherNumber", "LastFirst", "TeamName".
  void PopulateXMLElement(pugi::xml_node element) const;
  void BuildFromXML(pugi::xml_node element);

 private:
  qint64 pID;
  QString pLastFirst;
  QString pTeacherNumber;
  QString pTeamName;
};

class TeacherDataList : public AsyncRetrievalResultsInterface {
 public:
  // Missing teachers are not kept.
  void AddTeacher(std::shared_ptr<zelk_PS::TeacherData> teacher);
  qsizetype CountTeacherDatas() const { return qsizetype(pTeacherDatas.size()); }
  // n counts from 1; nullptr outside 1..CountTeacherDatas.
  std::shared_ptr<zelk_PS::TeacherData> TeacherData(qsizetype n) const;

 private:
  std::vector<std::shared_ptr<zelk_PS::TeacherData>> pTeacherDatas;
};

}  // namespace zelk_PS
