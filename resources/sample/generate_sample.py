#!/usr/bin/env python3
"""Builds the sample school district that ships with Quorvel.

Three schools (an elementary, a middle and a high school) with two years of
terms on the current and on the schedule side, about 600 students each,
teachers, courses, sections, houses, teams, legacy custom fields and
database-extension tables: everything the import reads, with the odd records
real schools have. The same seed always gives the same district, and the
same bytes in every file written:

  psSampleData.sqlite       the sample database the program opens
  psSampleData.pg.sql       the same district for a PostgreSQL test server
  psSampleData.counts.json  what the import should find, for the tests

Usage: generate_sample.py --out-dir DIR [--seed N] [--single-school-students N]
"""

import argparse
import datetime
import json
import os
import random
import sqlite3
import sys

# The source tree stays clean: no bytecode cache beside the generator.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sample_names as names  # noqa: E402

DEFAULT_SEED = 20260901

# The built-in Students columns the field lists offer, with the kind each
# holds. Integers are declared INTEGER because the statements compare them
# with numbers.
DATE_COLUMNS = {
    "ALERT_DISCIPLINEEXPIRES", "ALERT_GUARDIANEXPIRES", "ALERT_MEDICALEXPIRES", "ALERT_OTHEREXPIRES",
    "APPLIC_RESPONSE_RECVD_DATE", "APPLIC_SUBMITTED_DATE", "DISTRICTENTRYDATE", "DOB",
    "ENROLLMENT_TRANSFER_DATE_PEND", "ENTRYDATE", "EXITDATE", "SCHOOLENTRYDATE", "WM_CREATEDATE",
    "WM_STATUSDATE", "WM_TA_DATE",
}
REAL_COLUMNS = {
    "BALANCE1", "BALANCE2", "BALANCE3", "BALANCE4", "CUMULATIVE_GPA", "CUMULATIVE_PCT", "CUSTOMRANK_GPA",
    "SIMPLE_GPA", "SIMPLE_PCT", "MEMBERSHIPSHARE", "FULLTIMEEQUIV_OBSOLETE",
}
INTEGER_COLUMNS = {
    "CAMPUSID", "CLASSOF", "DISTRICTENTRYGRADELEVEL", "ENROLL_STATUS", "ENROLLMENT_SCHOOLID", "EXCLUDE_FR_RANK",
    "FAMILY_IDENT", "FEE_EXEMPTION_STATUS", "FTEID", "GRADE_LEVEL", "GRADREQSETID", "GRADUATED_RANK",
    "GRADUATED_SCHOOLID", "LDAPENABLED", "LUNCH_ID", "NEXT_SCHOOL", "PERSON_ID", "PHONE_ID", "PHOTOFLAG",
    "SCHED_LOADLOCK", "SCHED_LOCKSTUDENTSCHEDULE", "SCHED_NEXTYEARGRADE", "SCHED_NEXTYEARTEAM", "SCHED_PRIORITY",
    "SCHED_SCHEDULED", "SCHED_YEAROFGRADUATION", "SCHOOLENTRYGRADELEVEL", "SCHOOLID", "STATE_ENROLLFLAG",
    "STATE_EXCLUDEFROMREPORTING", "STUDENT_ALLOWWEBACCESS", "SUMMERSCHOOLID", "TEACHERGROUPID", "WM_CREATETIME",
    "WM_TA_FLAG", "WM_TIER",
}
STUDENT_BUILTIN_COLUMNS = """
ALERT_DISCIPLINE ALERT_DISCIPLINEEXPIRES ALERT_GUARDIAN ALERT_GUARDIANEXPIRES ALERT_MEDICAL ALERT_MEDICALEXPIRES
ALERT_OTHER ALERT_OTHEREXPIRES APPLIC_RESPONSE_RECVD_DATE APPLIC_SUBMITTED_DATE BALANCE1 BALANCE2 BALANCE3 BALANCE4
BUILDING BUS_ROUTE BUS_STOP CAMPUSID CITY CLASSOF CUMULATIVE_GPA CUMULATIVE_PCT CUSTOMRANK_GPA DISTRICTENTRYDATE
DISTRICTENTRYGRADELEVEL DISTRICTOFRESIDENCE DOB DOCTOR_NAME DOCTOR_PHONE EMERG_CONTACT_1 EMERG_CONTACT_2
EMERG_PHONE_1 EMERG_PHONE_2 ENROLL_STATUS ENROLLMENT_SCHOOLID ENROLLMENT_TRANSFER_DATE_PEND ENROLLMENT_TRANSFER_INFO
ENROLLMENTCODE ENROLLMENTTYPE ENTRYCODE ENTRYDATE ETHNICITY EXCLUDE_FR_RANK EXITCODE EXITCOMMENT EXITDATE
FAMILY_IDENT FATHER FATHER_STUDENTCONT_GUID FEE_EXEMPTION_STATUS FTEID FULLTIMEEQUIV_OBSOLETE GENDER GEOCODE
GRADE_LEVEL GRADREQSET GRADREQSETID GRADUATED_RANK GRADUATED_SCHOOLID GRADUATED_SCHOOLNAME GUARDIAN_STUDENTCONT_GUID
GUARDIANEMAIL GUARDIANFAX HOME_PHONE HOME_ROOM HOUSE LASTMEAL LDAPENABLED LOCKER_COMBINATION LOCKER_NUMBER LUNCH_ID
LUNCHSTATUS MAILING_CITY MAILING_GEOCODE MAILING_STATE MAILING_STREET MAILING_ZIP MEMBERSHIPSHARE MOTHER
MOTHER_STUDENTCONT_GUID NEXT_SCHOOL PERSON_ID PHONE_ID PHOTOFLAG PL_LANGUAGE SCHED_LOADLOCK SCHED_LOCKSTUDENTSCHEDULE
SCHED_NEXTYEARBUILDING SCHED_NEXTYEARBUS SCHED_NEXTYEARGRADE SCHED_NEXTYEARHOMEROOM SCHED_NEXTYEARHOUSE
SCHED_NEXTYEARTEAM SCHED_PRIORITY SCHED_SCHEDULED SCHED_YEAROFGRADUATION SCHOOLENTRYDATE SCHOOLENTRYGRADELEVEL
SCHOOLID SDATARN SIMPLE_GPA SIMPLE_PCT SSN STATE STATE_ENROLLFLAG STATE_EXCLUDEFROMREPORTING STATE_STUDENTNUMBER
STREET STUDENT_ALLOWWEBACCESS STUDENT_WEB_ID STUDENTPERS_GUID STUDENTPICT_GUID STUDENTSCHLENRL_GUID SUMMERSCHOOLID
SUMMERSCHOOLNOTE TEACHERGROUPID TEAM TRACK TRANSFERCOMMENT TUITIONPAYER WITHDRAWAL_REASON_CODE WM_ADDRESS
WM_CREATEDATE WM_CREATETIME WM_STATUS WM_STATUSDATE WM_TA_DATE WM_TA_FLAG WM_TIER ZIP
""".split()
assert len(STUDENT_BUILTIN_COLUMNS) == 130

# Columns of a student row that are not in the offered list, and the extra
# columns this district added to its Students table.
STUDENT_OTHER_COLUMNS = [
    ("ID", "int"), ("DCID", "int"), ("STUDENT_NUMBER", "int"), ("LAST_NAME", "text"), ("FIRST_NAME", "text"),
    ("MIDDLE_NAME", "text"), ("LASTFIRST", "text"),
]
STUDENT_EXTRA_COLUMNS = [("SampleFieldA", "text"), ("SampleFieldB", "text"), ("SampleFieldC", "int")]

CURRENT_YEAR_ID = 36  # 2026-2027
NOT_RETURNING_SCHOOL = 999999


def kind_of(column):
    if column in DATE_COLUMNS:
        return "date"
    if column in REAL_COLUMNS:
        return "real"
    if column in INTEGER_COLUMNS:
        return "int"
    return "text"


class Table:
    def __init__(self, name, columns):
        self.name = name
        self.columns = columns  # [(name, kind)]
        self.rows = []
        self.index = {c[0].upper(): i for i, c in enumerate(columns)}

    def add(self, **values):
        row = [None] * len(self.columns)
        for key, value in values.items():
            row[self.index[key.upper()]] = value
        self.rows.append(row)
        return row


def year_label(year_id):
    start = 1990 + year_id
    return start, "%d-%d" % (start, start + 1), "%02d-%02d" % (start % 100, (start + 1) % 100)


class District:
    def __init__(self, seed, single_school_students=None):
        self.rng = random.Random(seed)
        self.seed = seed
        self.tables = {}
        self.counts = {"seed": seed, "schools": [], "per_school": {}}
        self.next_ids = {}
        if single_school_students:
            self.school_plans = [
                dict(id=3, name="Riverside High School", number=300, low=9, high=12,
                     per_grade=single_school_students // 4, houses=["North House", "South House", "East House",
                                                                   "West House"],
                     teams=["Freshman Academy", "STEM Pathway"], terms="quarters", active_list=True),
            ]
        else:
            self.school_plans = [
                dict(id=1, name="Maplewood Elementary School", number=100, low=0, high=5, per_grade=100,
                     houses=[], teams=[], terms="trimesters", active_list=False),
                dict(id=2, name="Cedar Ridge Middle School", number=200, low=6, high=8, per_grade=200,
                     houses=["Red House", "Blue House", "Green House", "Gold House"],
                     teams=["Summit", "Horizon", "Voyager", "Pioneer", "Discovery", "Odyssey"],
                     terms="semesters", active_list=False),
                dict(id=3, name="Riverside High School", number=300, low=9, high=12, per_grade=150,
                     houses=["North House", "South House", "East House", "West House"],
                     teams=["Freshman Academy", "STEM Pathway"], terms="quarters", active_list=True),
            ]
        self.make_tables()

    def new_id(self, kind, start):
        value = self.next_ids.get(kind, start)
        self.next_ids[kind] = value + 1
        return value

    def table(self, name, columns):
        t = Table(name, columns)
        self.tables[name] = t
        return t

    # --- Schema ---------------------------------------------------------------

    def make_tables(self):
        self.table("Schools", [("ID", "int"), ("Name", "text"), ("School_Number", "int"), ("Low_Grade", "int"),
                               ("High_Grade", "int"), ("Abbreviation", "text"), ("ActiveCrsList", "text")])
        term_columns = [("ID", "int"), ("Name", "text"), ("Abbreviation", "text"), ("YearID", "int"),
                        ("FirstDay", "date"), ("LastDay", "date"), ("SchoolID", "int"), ("IsYearRec", "int")]
        self.table("Terms", term_columns)
        self.table("ScheduleTerms", term_columns)
        self.table("Courses", [("ID", "int"), ("Course_Number", "text"), ("Course_Name", "text"),
                               ("Credit_Hours", "real"), ("Credittype", "text")])
        self.table("School_Course", [("ID", "int"), ("SchoolID", "int"), ("CourseID", "int"), ("Active", "int")])
        self.table("ScheduleCourseCatalogs", [("ID", "int"), ("SchoolID", "int"), ("Course_Number", "text"),
                                              ("Course_Name", "text"), ("Credit_Hours", "real")])
        self.table("ScheduleHouses", [("ID", "int"), ("SchoolID", "int"), ("Description", "text")])
        self.table("Gen", [("ID", "int"), ("SchoolID", "int"), ("Cat", "text"), ("Name", "text"),
                           ("Value", "text"), ("SortOrder", "int")])
        self.table("Teachers", [("ID", "int"), ("DCID", "int"), ("SchoolID", "int"), ("TeacherNumber", "text"),
                                ("LastFirst", "text"), ("First_Name", "text"), ("Last_Name", "text"),
                                ("Email_Addr", "text"), ("HomeRoom", "text"), ("Sched_Team", "text"),
                                ("StaffStatus", "int"), ("Status", "int"), ("Title", "text"),
                                ("School_Phone", "text")])
        section_columns = [("ID", "int"), ("SchoolID", "int"), ("TermID", "int"), ("Course_Number", "text"),
                           ("Section_Number", "text"), ("Dependent_Secs", "text"), ("Expression", "text"),
                           ("Grade_Level", "int"), ("Team", "int"), ("House", "text"), ("MaxEnrollment", "int"),
                           ("Room", "text"), ("Teacher", "int"), ("GradeScaleID", "int")]
        self.table("Sections", section_columns)
        self.table("ScheduleSections", section_columns + [("BuildID", "int")])
        self.table("ScheduleBuilds", [("BuildID", "int"), ("SchoolID", "int"), ("BuildName", "text"),
                                      ("CurrentBuild", "int")])
        student_columns = list(STUDENT_OTHER_COLUMNS)
        student_columns += [(c, kind_of(c)) for c in STUDENT_BUILTIN_COLUMNS]
        student_columns += STUDENT_EXTRA_COLUMNS
        self.table("Students", student_columns)
        self.table("FIELDSTABLE", [("ID", "int"), ("FileNo", "int"), ("Name", "text"), ("Type", "text")])
        self.table("ExtSchemaDef", [("ID", "int"), ("Name", "text"), ("Type", "text"), ("Active", "int")])
        self.table("ExtSchemaDefTable", [("ID", "int"), ("ExtSchemaDef_ID", "int"), ("ChildName", "text"),
                                         ("CoreTable", "text"), ("CoreTablePK", "text"), ("ForeignKey", "text"),
                                         ("DBTableName", "text"), ("Type", "text")])
        self.table("ExtSchemaDefField", [("ID", "int"), ("ExtSchemaTable_ID", "int"), ("Name", "text"),
                                         ("Type", "text")])
        self.table("U_DEF_EXT_STUDENTS", [("ID", "int"), ("STUDENTSDCID", "int"), ("Counselor", "text"),
                                          ("IEP_Status", "text"), ("Transport_Mode", "text")])
        self.table("U_STUDENT_ACTIVITIES", [("ID", "int"), ("STUDENTSDCID", "int"), ("Activity", "text")])
        self.table("U_DEF_EXT_TEACHERS", [("ID", "int"), ("TEACHERSDCID", "int"), ("Certification_Area", "text")])
        self.table("U_OLDPILOT", [("ID", "int"), ("STUDENTSDCID", "int"), ("Pilot_Flag", "text")])
        # Legacy custom field values; the test server reads them through its
        # ps_customfields.getstudentscf function.
        self.table("LegacyCustomValues", [("StudentID", "int"), ("FieldName", "text"), ("Value", "text")])

    # --- People ---------------------------------------------------------------

    def person(self, gender):
        first = self.rng.choice(names.BOYS if gender == "M" else names.GIRLS)
        last = self.rng.choice(names.SURNAMES)
        return first, last

    def build(self):
        self.build_fields_catalogue()
        for plan in self.school_plans:
            self.build_school(plan)
        self.finish_counts()
        return self

    def build_school(self, plan):
        rng = self.rng
        number = plan["number"]
        active_list = None
        self.tables["Schools"].add(ID=plan["id"], Name=plan["name"], School_Number=number, Low_Grade=plan["low"],
                                   High_Grade=plan["high"], Abbreviation=plan["name"].split()[0][:4].upper(),
                                   ActiveCrsList=None)
        school_row = self.tables["Schools"].rows[-1]
        counts = {"number": number}
        self.counts["per_school"][str(number)] = counts

        terms = self.build_terms(plan)
        counts["terms"] = terms

        houses = []
        for name in plan["houses"]:
            house_id = self.new_id("house", 501)
            self.tables["ScheduleHouses"].add(ID=house_id, SchoolID=number, Description=name)
            houses.append((house_id, name))
        counts["houses"] = len(houses)

        teams = []
        for order, name in enumerate(plan["teams"]):
            team_id = self.new_id("gen", 201)
            self.tables["Gen"].add(ID=team_id, SchoolID=number, Cat="teachergroups", Name=name, Value=name,
                                   SortOrder=order)
            teams.append((team_id, name))
        # Other catalogue entries share the table and must not be taken for teams.
        for cat, value in (("lunchcodes", "Free"), ("lunchcodes", "Reduced"), ("periods", "Advisory")):
            self.tables["Gen"].add(ID=self.new_id("gen", 201), SchoolID=number, Cat=cat, Name=value, Value=value,
                                   SortOrder=0)
        counts["teams"] = len(teams)

        teachers = self.build_teachers(plan, teams, counts)
        courses = self.build_courses(plan, counts)
        if plan["active_list"]:
            listed = [c["number"] for c in courses["catalogue"] if c.get("active_list")]
            active_list = ";".join(listed) + ";"
            school_row[self.tables["Schools"].index["ACTIVECRSLIST"]] = active_list
        self.build_sections(plan, terms, courses, teachers, houses, teams, counts)
        self.build_students(plan, houses, teams, counts)

    def build_terms(self, plan):
        info = {}
        for side, table, years in (("current", "Terms", (CURRENT_YEAR_ID - 1, CURRENT_YEAR_ID)),
                                   ("schedule", "ScheduleTerms", (CURRENT_YEAR_ID, CURRENT_YEAR_ID + 1))):
            ids = []
            for year_id in years:
                start, name, abbreviation = year_label(year_id)
                first = datetime.date(start, 8, 26)
                last = datetime.date(start + 1, 6, 12)
                parts = [(year_id * 100, name, abbreviation, first, last)]
                if plan["terms"] == "trimesters":
                    bounds = [(first, datetime.date(start, 11, 21)), (datetime.date(start, 12, 1),
                              datetime.date(start + 1, 3, 6)), (datetime.date(start + 1, 3, 9), last)]
                    parts += [(year_id * 100 + i + 1, "Trimester %d" % (i + 1), "T%d" % (i + 1), a, b)
                              for i, (a, b) in enumerate(bounds)]
                else:
                    middle = datetime.date(start + 1, 1, 23)
                    parts += [(year_id * 100 + 1, "Semester 1", "S1", first, middle),
                              (year_id * 100 + 2, "Semester 2", "S2", datetime.date(start + 1, 1, 26), last)]
                    if plan["terms"] == "quarters":
                        quarters = [(first, datetime.date(start, 10, 31)), (datetime.date(start, 11, 3), middle),
                                    (datetime.date(start + 1, 1, 26), datetime.date(start + 1, 4, 3)),
                                    (datetime.date(start + 1, 4, 6), last)]
                        parts += [(year_id * 100 + 3 + i, "Quarter %d" % (i + 1), "Q%d" % (i + 1), a, b)
                                  for i, (a, b) in enumerate(quarters)]
                for term_id, term_name, term_abbreviation, a, b in parts:
                    self.tables[table].add(ID=term_id, Name=term_name, Abbreviation=term_abbreviation,
                                           YearID=year_id, FirstDay=a, LastDay=b, SchoolID=plan["number"],
                                           IsYearRec=1 if term_id % 100 == 0 else 0)
                    ids.append(term_id)
            info[side] = sorted(ids, reverse=True)
        info["current_year_ids"] = sorted(i for i in info["current"] if i // 100 == CURRENT_YEAR_ID)
        info["schedule_year_ids"] = sorted(i for i in info["schedule"] if i // 100 == CURRENT_YEAR_ID + 1)
        return info

    def build_teachers(self, plan, teams, counts):
        rng = self.rng
        number = plan["number"]
        size = {100: 30, 200: 42, 300: 56}.get(number, 40)
        teachers = []
        for n in range(size):
            gender = "F" if rng.random() < 0.7 else "M"
            first, last = self.person(gender)
            teacher_id = self.new_id("teacher", 1001)
            status = 1
            staff_status = 1
            if n in (size - 1, size - 4):
                status = 2  # left the school
            if n == size - 2:
                staff_status = 0  # office staff, not teaching
            teacher_number = "T%05d" % teacher_id
            if n == 7:
                teacher_number = None  # hired mid-year, number never entered
            team = None
            if teams and n < size - 6:
                team = str(teams[n % len(teams)][0])
            room = "%d%02d" % (1 + n // 20, n % 20 + 1)
            row = dict(ID=teacher_id, DCID=teacher_id + 50000, SchoolID=number, TeacherNumber=teacher_number,
                       LastFirst="%s, %s" % (last, first), First_Name=first, Last_Name=last,
                       Email_Addr="%s.%s@riverside.example.org" % (first.lower(), last.lower().replace("'", "")),
                       HomeRoom=room, Sched_Team=team, StaffStatus=staff_status, Status=status,
                       Title="Teacher" if staff_status else "Office Manager", School_Phone="503-555-%04d" % (n + 100))
            self.tables["Teachers"].add(**row)
            teachers.append(dict(row, active=(status == 1 and staff_status == 1)))
            if n % 3 == 0:
                self.tables["U_DEF_EXT_TEACHERS"].add(ID=self.new_id("ext_teacher", 1), TEACHERSDCID=row["DCID"],
                                                      Certification_Area=rng.choice(
                                                          ["Mathematics", "English", "Science", "Elementary Ed",
                                                           "Special Education", "Music"]))
        counts["teachers"] = {"all": len(teachers), "active": sum(1 for t in teachers if t["active"])}
        return teachers

    def course_plan(self, plan):
        number = plan["number"]
        if number == 100:
            grades = ["K", "1", "2", "3", "4", "5"]
            courses = []
            for g in grades:
                courses.append(("HR" + g, "Homeroom Grade " + g, 4, "homeroom"))
                courses.append(("SPE" + g, "Specials Grade " + g, 4, "dependent"))
            courses += [("MUS100", "General Music", 3, None), ("ART100", "Elementary Art", 3, None),
                        ("PE100", "Physical Education", 4, None)]
            return courses
        if number == 200:
            courses = []
            for g in ("6", "7", "8"):
                for subject, title in (("ENG", "English"), ("MAT", "Mathematics"), ("SCI", "Science"),
                                       ("SOC", "Social Studies")):
                    courses.append((subject + g, "%s %s" % (title, g), 8, None))
                courses.append(("ADV" + g, "Advisory " + g, 8, "homeroom"))
            courses += [("BAND7", "Concert Band", 3, None), ("SPAN7", "Spanish I", 4, None),
                        ("ART7", "Art and Design", 3, None), ("PE7", "Physical Education", 6, None)]
            return courses
        courses = []
        for g, level in (("9", "I"), ("10", "II"), ("11", "III"), ("12", "IV")):
            courses.append(("ENG" + g, "English " + level, 6, None))
        courses += [("MAT101", "Algebra I", 6, None), ("MAT201", "Geometry", 5, None),
                    ("MAT301", "Algebra II", 5, None), ("MAT401", "Precalculus", 3, None),
                    ("SCI101", "Biology", 5, "lab"), ("SCI201", "Chemistry", 4, "lab"),
                    ("SCI301", "Physics", 3, "lab"), ("SCI101L", "Biology Lab", 5, "dependent"),
                    ("SCI201L", "Chemistry Lab", 4, "dependent"), ("SCI301L", "Physics Lab", 3, "dependent"),
                    ("HIS101", "World History", 5, None), ("HIS201", "U.S. History", 5, None),
                    ("GOV301", "Government", 4, None), ("SPA101", "Spanish I", 4, None),
                    ("SPA201", "Spanish II", 3, None), ("PE101", "Physical Education", 5, None),
                    ("HR9", "Advisory 9", 6, "homeroom"), ("HR10", "Advisory 10", 6, "homeroom"),
                    ("HR11", "Advisory 11", 6, "homeroom"), ("HR12", "Advisory 12", 6, "homeroom")]
        return courses

    def build_courses(self, plan, counts):
        number = plan["number"]
        catalogue = []
        for course_number, name, sections, role in self.course_plan(plan):
            course_id = self.new_id("course", 2001)
            self.tables["Courses"].add(ID=course_id, Course_Number=course_number, Course_Name=name,
                                       Credit_Hours=1.0 if number == 300 else 0.0, Credittype="CORE")
            catalogue.append(dict(id=course_id, number=course_number, name=name, sections=sections, role=role,
                                  school_course=True))
        if plan["active_list"]:
            # Offered only through the school's active-course list.
            for course_number, name in (("ART310", "Ceramics"), ("MUS320", "Jazz Ensemble")):
                course_id = self.new_id("course", 2001)
                self.tables["Courses"].add(ID=course_id, Course_Number=course_number, Course_Name=name,
                                           Credit_Hours=0.5, Credittype="ELEC")
                catalogue.append(dict(id=course_id, number=course_number, name=name, sections=2, role=None,
                                      school_course=False, active_list=True))
            for course in catalogue:
                if course["number"] in ("ENG9", "MAT201"):
                    course["active_list"] = True  # listed in both places
        for course in catalogue:
            if course["school_course"]:
                self.tables["School_Course"].add(ID=self.new_id("school_course", 1), SchoolID=number,
                                                 CourseID=course["id"], Active=1)
        if number == 300:
            # A school course row whose course was deleted from the catalogue.
            self.tables["School_Course"].add(ID=self.new_id("school_course", 1), SchoolID=number, CourseID=999999,
                                             Active=1)
        # Next year's catalogue: the same courses, one retired, one new.
        schedule_numbers = []
        for course in catalogue:
            if course["number"] in ("MAT401", "ART7", "MUS100"):
                continue
            self.tables["ScheduleCourseCatalogs"].add(ID=self.new_id("sched_course", 4001), SchoolID=number,
                                                      Course_Number=course["number"], Course_Name=course["name"],
                                                      Credit_Hours=1.0)
            schedule_numbers.append(course["number"])
        new_course = {100: ("STEM100", "STEM Explorations"), 200: ("CODE8", "Intro to Coding"),
                      300: ("CSC101", "Computer Science Principles")}.get(number, ("NEW100", "New Course"))
        self.tables["ScheduleCourseCatalogs"].add(ID=self.new_id("sched_course", 4001), SchoolID=number,
                                                  Course_Number=new_course[0], Course_Name=new_course[1],
                                                  Credit_Hours=1.0)
        schedule_numbers.append(new_course[0])
        current_numbers = [c["number"] for c in catalogue if c["school_course"] or c.get("active_list")]
        counts["courses"] = {"current": len(set(n.upper() for n in current_numbers)),
                             "schedule": len(set(n.upper() for n in schedule_numbers)),
                             "active_list_only": sum(1 for c in catalogue if not c["school_course"])}
        return dict(catalogue=catalogue, current_numbers=current_numbers, schedule_numbers=schedule_numbers,
                    new_course=new_course)

    def section_rows(self, plan, terms_by_year, courses, teachers, houses, teams, year_id, schedule_build=None):
        rng = self.rng
        number = plan["number"]
        rows = []
        teaching = [t for t in teachers if t["Title"] == "Teacher"]
        catalogue = list(courses["catalogue"])
        if schedule_build is not None:
            catalogue = [c for c in catalogue if c["number"] not in ("MAT401", "ART7", "MUS100")]
            catalogue.append(dict(id=0, number=courses["new_course"][0], name=courses["new_course"][1], sections=2,
                                  role=None))
        year_term = year_id * 100
        semester_terms = [t for t in terms_by_year if t % 100 in (1, 2)] or [year_term]
        for course in catalogue:
            count = course["sections"]
            if schedule_build == "old":
                count = max(1, count - 1)
            for s in range(1, count + 1):
                role = course["role"]
                grade = 0
                digits = "".join(ch for ch in course["number"] if ch.isdigit())
                if course["number"].startswith(("HR", "SPE")) and not digits:
                    grade = 0  # kindergarten
                elif digits and number != 300:
                    grade = int(digits[0]) if number == 100 else int(digits[:1])
                if number == 300:
                    grade = 0
                dependents = ""
                if role == "homeroom" and number == 100:
                    dependents = "SPE%s.%d" % (course["number"][2:], s)
                elif role == "lab":
                    dependents = "%sL.%d" % (course["number"], s)
                term = year_term
                if number == 300 and course["number"].startswith(("SPA", "PE", "GOV")):
                    term = semester_terms[s % len(semester_terms)]
                house = None
                team = None
                if houses and number == 200 and course["number"][-1:] in "678":
                    house = houses[s % len(houses)][1]
                if teams and number == 200:
                    team = teams[s % len(teams)][0]
                teacher = teaching[(len(rows) * 7 + s) % len(teaching)]
                rows.append(dict(ID=self.new_id("section", 60001), SchoolID=number, TermID=term,
                                 Course_Number=course["number"], Section_Number=str(s), Dependent_Secs=dependents,
                                 Expression="%d(A-E)" % (1 + (len(rows) % 7)), Grade_Level=grade, Team=team,
                                 House=house, MaxEnrollment=rng.choice([22, 24, 26, 28, 30, 32]),
                                 Room=teacher["HomeRoom"], Teacher=teacher["ID"], GradeScaleID=1 + number // 100))
        # The odd records: a section of a course that no longer exists, and a
        # section listing a dependent that is not there.
        if number == 300:
            teacher = teaching[3]
            rows.append(dict(ID=self.new_id("section", 60001), SchoolID=number, TermID=year_term,
                             Course_Number="XYZ999", Section_Number="1", Dependent_Secs="", Expression="8(A-E)",
                             Grade_Level=0, Team=None, House=None, MaxEnrollment=20, Room=teacher["HomeRoom"],
                             Teacher=teacher["ID"], GradeScaleID=4))
            rows.append(dict(ID=self.new_id("section", 60001), SchoolID=number, TermID=year_term,
                             Course_Number="SCI301", Section_Number="9", Dependent_Secs="SCI299L.9",
                             Expression="7(A-E)", Grade_Level=0, Team=None, House=None, MaxEnrollment=24,
                             Room=teacher["HomeRoom"], Teacher=99999, GradeScaleID=4))
        return rows

    def build_sections(self, plan, terms, courses, teachers, houses, teams, counts):
        number = plan["number"]
        current = []
        for year_id in (CURRENT_YEAR_ID - 1, CURRENT_YEAR_ID):
            year_terms = [t for t in terms["current"] if t // 100 == year_id]
            rows = self.section_rows(plan, year_terms, courses, teachers, houses, teams, year_id)
            for row in rows:
                self.tables["Sections"].add(**row)
            if year_id == CURRENT_YEAR_ID:
                current = rows
        builds = []
        for build_name, is_current in (("Draft %d" % (1990 + CURRENT_YEAR_ID + 1), 0),
                                       ("Final %d" % (1990 + CURRENT_YEAR_ID + 1), 1)):
            build_id = self.new_id("build", 7001)
            self.tables["ScheduleBuilds"].add(BuildID=build_id, SchoolID=number, BuildName=build_name,
                                              CurrentBuild=is_current)
            builds.append((build_id, is_current))
        schedule_current = []
        next_terms = [t for t in terms["schedule"] if t // 100 == CURRENT_YEAR_ID + 1]
        for build_id, is_current in builds:
            rows = self.section_rows(plan, next_terms, courses, teachers, houses, teams, CURRENT_YEAR_ID + 1,
                                     "current" if is_current else "old")
            for row in rows:
                self.tables["ScheduleSections"].add(BuildID=build_id, **row)
            if is_current:
                schedule_current = rows
        current_known = set(n.upper() for n in courses["current_numbers"])
        schedule_known = set(n.upper() for n in courses["schedule_numbers"])
        counts["sections"] = {
            "current": len(current),
            "current_missing_courses": len(set(r["Course_Number"].upper() for r in current) - current_known),
            "schedule": len(schedule_current),
            "schedule_missing_courses": len(set(r["Course_Number"].upper() for r in schedule_current)
                                            - schedule_known),
            "with_dependents": sum(1 for r in current if r["Dependent_Secs"]),
        }

    def build_students(self, plan, houses, teams, counts):
        rng = self.rng
        number = plan["number"]
        students = self.tables["Students"]
        next_school = {100: 200, 200: 300}.get(number)
        current = 0
        next_year = 0
        by_grade = {}
        withdrawn = 0
        genders = {"male": 0, "female": 0, "other": 0}
        probe = None
        for grade in range(plan["low"], plan["high"] + 1):
            homerooms = ["%s%d" % ("K" if grade == 0 else str(grade), h) for h in range(1, 5)]
            for n in range(plan["per_grade"]):
                gender = "M" if rng.random() < 0.5 else "F"
                first, last = self.person(gender)
                middle_gender = gender if rng.random() < 0.8 else ("F" if gender == "M" else "M")
                middle = self.person(middle_gender)[0] if rng.random() < 0.85 else None
                student_id = self.new_id("student", 10001)
                dcid = student_id + 100000
                student_number = 200000 + student_id
                enroll_status = 0
                if n == plan["per_grade"] - 1 and grade == plan["low"] + 1:
                    enroll_status = 2  # withdrawn mid-year
                if number == 100 and grade == 0 and n >= plan["per_grade"] - 3:
                    enroll_status = -1  # pre-registered for next year
                if n == 5 and grade == plan["low"]:
                    middle = ""  # entered as blank text, not left empty
                if gender == "F" and n == 11 and grade == plan["high"]:
                    gender = "f"  # lower case from an old import
                if n == 13 and grade == plan["high"]:
                    gender = "X"
                house = houses[n % len(houses)][1] if houses else None
                if house == "Red House" and n % 37 == 0:
                    house = "Red  House"  # typed with two spaces
                team = teams[n % len(teams)][1] if teams and number == 200 else None
                next_team = teams[(n + grade) % len(teams)][0] if teams else None
                next_grade = grade + 1
                moves_on = next_school
                if grade == plan["high"]:
                    if number == 300:
                        next_grade, moves_on = 99, NOT_RETURNING_SCHOOL
                else:
                    moves_on = number
                if enroll_status == -1:
                    next_grade = grade  # starts kindergarten next year
                if grade == plan["high"] and next_school:
                    next_house = None
                else:
                    next_house = houses[(n + 1) % len(houses)][1] if houses else None
                street = "%d %s" % (rng.randint(100, 9999), rng.choice(names.STREETS))
                city, state, zipcode = rng.choice(names.CITIES)
                birth_year = 1990 + CURRENT_YEAR_ID - grade - 5
                dob = datetime.date(birth_year, rng.randint(1, 12), rng.randint(1, 28))
                mother = "%s %s" % (rng.choice(names.GIRLS), last)
                father = "%s %s" % (rng.choice(names.BOYS), last)
                homeroom = homerooms[n % 4]
                values = dict(
                    ID=student_id, DCID=dcid, STUDENT_NUMBER=student_number, LAST_NAME=last, FIRST_NAME=first,
                    MIDDLE_NAME=middle, LASTFIRST="%s, %s" % (last, first), ENROLL_STATUS=enroll_status,
                    GENDER=gender, GRADE_LEVEL=grade, SCHOOLID=number, NEXT_SCHOOL=moves_on,
                    SCHED_NEXTYEARGRADE=next_grade, HOME_ROOM=homeroom,
                    SCHED_NEXTYEARHOMEROOM=homerooms[(n + 1) % 4].replace(str(grade), str(next_grade), 1)
                    if grade else "1%d" % (n % 4 + 1),
                    HOUSE=house, SCHED_NEXTYEARHOUSE=next_house, TEAM=team, SCHED_NEXTYEARTEAM=next_team,
                    DOB=dob, STREET=street, CITY=city, STATE=state, ZIP=zipcode,
                    MAILING_STREET=street, MAILING_CITY=city, MAILING_STATE=state, MAILING_ZIP=zipcode,
                    HOME_PHONE="503-555-%04d" % rng.randint(0, 9999),
                    GUARDIANEMAIL="%s.%s@mail.example.com" % (mother.split()[0].lower(), last.lower()
                                                             .replace("'", "")),
                    MOTHER=mother, FATHER=father if rng.random() < 0.85 else None,
                    EMERG_CONTACT_1=mother, EMERG_PHONE_1="503-555-%04d" % rng.randint(0, 9999),
                    ETHNICITY=rng.choice(names.ETHNICITIES), PL_LANGUAGE=rng.choice(names.LANGUAGES),
                    LUNCHSTATUS=rng.choice(["P", "P", "P", "F", "R"]), LUNCH_ID=student_number,
                    BUS_ROUTE=str(rng.randint(1, 24)) if rng.random() < 0.6 else None,
                    BUS_STOP="Stop %d" % rng.randint(1, 40) if rng.random() < 0.6 else None,
                    LOCKER_NUMBER=str(1000 + n) if number != 100 else None,
                    LOCKER_COMBINATION="%02d-%02d-%02d" % (rng.randint(0, 39), rng.randint(0, 39),
                                                          rng.randint(0, 39)) if number != 100 else None,
                    ENTRYDATE=datetime.date(1990 + CURRENT_YEAR_ID, 8, 26), ENTRYCODE="E1",
                    SCHOOLENTRYDATE=datetime.date(1990 + CURRENT_YEAR_ID - (grade - plan["low"]), 8, 26),
                    SCHOOLENTRYGRADELEVEL=plan["low"], DISTRICTENTRYDATE=datetime.date(birth_year + 5, 8, 26),
                    DISTRICTENTRYGRADELEVEL=0, CLASSOF=1990 + CURRENT_YEAR_ID + 13 - grade,
                    SCHED_YEAROFGRADUATION=1990 + CURRENT_YEAR_ID + 13 - grade,
                    CUMULATIVE_GPA=round(rng.uniform(1.8, 4.0), 2) if number == 300 else None,
                    SIMPLE_GPA=round(rng.uniform(1.8, 4.0), 3) if number == 300 else None,
                    BALANCE1=round(rng.choice([0.0, 0.0, 0.0, 4.5, 12.25]), 2),
                    STATE_STUDENTNUMBER="OR%08d" % student_number, PERSON_ID=student_id + 500000,
                    FAMILY_IDENT=rng.randint(1, 5000), PHOTOFLAG=1, STUDENT_ALLOWWEBACCESS=1,
                    SCHED_SCHEDULED=1, SCHED_PRIORITY=0, TRACK=None, SSN=None,
                    ALERT_MEDICAL="Peanut allergy" if rng.random() < 0.04 else None,
                    EXITDATE=datetime.date(1990 + CURRENT_YEAR_ID + 1, 6, 12),
                    SampleFieldA=rng.choice(["Band", "Choir", "Orchestra", "None"]),
                    SampleFieldB=rng.choice(["Walker", "Bus", "Car"]),
                    SampleFieldC=rng.randint(1, 5),
                )
                if enroll_status == 2:
                    values["EXITDATE"] = datetime.date(1990 + CURRENT_YEAR_ID, 11, 14)
                    values["EXITCODE"] = "T1"
                    values["EXITCOMMENT"] = "Moved out of district"
                    withdrawn += 1
                students.add(**values)
                self.add_student_extensions(student_id, dcid, n)
                if enroll_status <= 0:
                    current += 1
                    genders[{"M": "male", "F": "female"}.get(gender.upper(), "other")] += 1
                    by_grade[str(grade)] = by_grade.get(str(grade), 0) + 1
                if probe is None and n == 1 and grade == plan["low"] + 1 and number != 100:
                    probe = student_id
        counts["students"] = {"current": current, "withdrawn": withdrawn, "current_by_grade": by_grade,
                              "genders": genders}
        counts["probe_student"] = probe

    def add_student_extensions(self, student_id, dcid, n):
        rng = self.rng
        self.tables["U_DEF_EXT_STUDENTS"].add(ID=self.new_id("ext_student", 1), STUDENTSDCID=dcid,
                                              Counselor=rng.choice(names.COUNSELORS),
                                              IEP_Status="Active" if rng.random() < 0.12 else "None",
                                              Transport_Mode=rng.choice(["Bus", "Car", "Walk", "Bike"]))
        # Some students take part in more than one activity: one row each.
        for _ in range(0 if n % 4 == 0 else (2 if n % 4 == 1 else 1)):
            self.tables["U_STUDENT_ACTIVITIES"].add(ID=self.new_id("ext_activity", 1), STUDENTSDCID=dcid,
                                                    Activity=rng.choice(names.ACTIVITIES))
        if n % 10 == 0:
            self.tables["U_OLDPILOT"].add(ID=self.new_id("ext_pilot", 1), STUDENTSDCID=dcid, Pilot_Flag="Y")
        if rng.random() < 0.5:
            self.tables["LegacyCustomValues"].add(StudentID=student_id, FieldName="Bus Route",
                                                  Value="Route %d" % rng.randint(1, 24))
        if rng.random() < 0.3:
            self.tables["LegacyCustomValues"].add(StudentID=student_id, FieldName="3rd Period Teacher",
                                                  Value=rng.choice(names.SURNAMES))

    def build_fields_catalogue(self):
        fields = self.tables["FIELDSTABLE"]
        student_names = ["Locker Partner", "3rd Period Teacher", "Bus Route", "BUS ROUTE", "Allergies", "   ",
                         "Parking Permit"]
        teacher_names = ["Certification", "Room Phone", "Coaching"]
        for name in student_names:
            fields.add(ID=self.new_id("fieldstable", 1), FileNo=100, Name=name, Type="String")
        for name in teacher_names:
            fields.add(ID=self.new_id("fieldstable", 1), FileNo=200, Name=name, Type="String")
        seen, distinct, duplicates = set(), [], []
        for name in student_names:
            key = name.strip().lower()
            if not key:
                continue
            if key in seen:
                duplicates.append(name.strip())
            else:
                seen.add(key)
                distinct.append(name.strip())
        self.counts["legacy"] = {"student_fields": distinct, "student_duplicates": duplicates,
                                 "teacher_fields": teacher_names}
        definitions = [(1, "StudentInfo", "Student", 1), (2, "Activities", "Student", 1),
                       (3, "StaffInfo", "Teacher", 1), (4, "OldPilot", "Student", 0)]
        for row in definitions:
            self.tables["ExtSchemaDef"].add(ID=row[0], Name=row[1], Type=row[2], Active=row[3])
        tables = [(11, 1, "U_DEF_EXT_STUDENTS", "STUDENTS", "DCID", "STUDENTSDCID", "One To One"),
                  (12, 2, "U_STUDENT_ACTIVITIES", "STUDENTS", "DCID", "STUDENTSDCID", "One To Many"),
                  (13, 3, "U_DEF_EXT_TEACHERS", "TEACHERS", "DCID", "TEACHERSDCID", "One To One"),
                  (14, 4, "U_OLDPILOT", "STUDENTS", "DCID", "STUDENTSDCID", "One To One")]
        for t in tables:
            self.tables["ExtSchemaDefTable"].add(ID=t[0], ExtSchemaDef_ID=t[1], ChildName=t[2], CoreTable=t[3],
                                                 CoreTablePK=t[4], ForeignKey=t[5], DBTableName=t[2], Type=t[6])
        fields_of = [(11, "Counselor"), (11, "IEP_Status"), (11, "Transport_Mode"), (12, "Activity"),
                     (13, "Certification_Area"), (14, "Pilot_Flag")]
        for table_id, name in fields_of:
            self.tables["ExtSchemaDefField"].add(ID=self.new_id("extfield", 101), ExtSchemaTable_ID=table_id,
                                                 Name=name, Type="String")
        self.counts["extension"] = {"student_fields": 4, "teacher_fields": 1}

    def finish_counts(self):
        for row in sorted(self.tables["Schools"].rows, key=lambda r: r[1]):
            self.counts["schools"].append(dict(id=row[0], name=row[1], number=row[2], low=row[3], high=row[4]))
        # Next-year students are counted where they go, which may be another school.
        students = self.tables["Students"]
        index = students.index
        for per_school in self.counts["per_school"].values():
            per_school["students"]["next_year"] = sum(
                1 for r in students.rows
                if r[index["ENROLL_STATUS"]] <= 0 and r[index["NEXT_SCHOOL"]] == per_school["number"])
        probe_id = next((s["probe_student"] for s in self.counts["per_school"].values() if s["probe_student"]),
                        None)
        probe = {"id": probe_id}
        if probe_id:
            row = next(r for r in students.rows if r[index["ID"]] == probe_id)
            dcid = row[index["DCID"]]
            ext = next(r for r in self.tables["U_DEF_EXT_STUDENTS"].rows if r[1] == dcid)
            probe.update(last_name=row[index["LAST_NAME"]], counselor=ext[2], transport_mode=ext[4],
                         activities=[r[2] for r in self.tables["U_STUDENT_ACTIVITIES"].rows if r[1] == dcid],
                         bus_route=next((r[2] for r in self.tables["LegacyCustomValues"].rows
                                         if r[0] == probe_id and r[1] == "Bus Route"), None))
        self.counts["probe"] = probe


# --- Writers -----------------------------------------------------------------

def sqlite_type(kind, name):
    return {"int": "INTEGER", "real": "REAL", "date": "DATE"}.get(kind, "VARCHAR(%d)" % text_size(name))


def postgres_type(kind, name):
    return {"int": "INTEGER", "real": "REAL", "date": "DATE"}.get(kind, "VARCHAR(%d)" % text_size(name))


def text_size(name):
    return 4000 if name.upper() in ("DEPENDENT_SECS", "ACTIVECRSLIST", "EXITCOMMENT") else 120


def sql_value(value):
    if value is None:
        return "NULL"
    if isinstance(value, datetime.date):
        return "'%s'" % value.isoformat()
    if isinstance(value, float):
        return repr(value)
    if isinstance(value, int):
        return str(value)
    return "'%s'" % str(value).replace("'", "''")


def write_sqlite(district, path):
    temporary = path + ".tmp"
    if os.path.exists(temporary):
        os.remove(temporary)
    db = sqlite3.connect(temporary)
    db.execute("PRAGMA page_size=4096")
    db.execute("PRAGMA journal_mode=OFF")
    for table in district.tables.values():
        if table.name == "LegacyCustomValues":
            continue  # read only through the server's own function
        columns = ", ".join("%s %s" % (c, sqlite_type(k, c)) for c, k in table.columns)
        db.execute("CREATE TABLE %s (%s)" % (table.name, columns))
        placeholders = ", ".join("?" for _ in table.columns)
        rows = [[v.isoformat() if isinstance(v, datetime.date) else v for v in row] for row in table.rows]
        db.executemany("INSERT INTO %s VALUES (%s)" % (table.name, placeholders), rows)
    db.execute("CREATE INDEX Students_ID ON Students (ID)")
    db.execute("CREATE INDEX Students_School ON Students (SchoolID, Enroll_Status)")
    db.commit()
    db.execute("VACUUM")
    db.close()
    os.replace(temporary, path)


POSTGRES_PRELUDE = """-- The sample school district for a throwaway PostgreSQL test server.
SET client_min_messages = warning;
-- The school database's one-argument TO_CHAR, which PostgreSQL lacks.
CREATE FUNCTION to_char(anyelement) RETURNS text LANGUAGE sql IMMUTABLE AS $$SELECT $1::text$$;
"""

POSTGRES_POSTLUDE = """
CREATE INDEX students_id ON Students (ID);
CREATE SCHEMA ps_customfields;
-- Legacy custom fields are read one value at a time through this function.
CREATE FUNCTION ps_customfields.getstudentscf(integer, text) RETURNS text LANGUAGE sql STABLE AS
$$SELECT Value FROM LegacyCustomValues WHERE StudentID = $1 AND lower(FieldName) = lower($2) LIMIT 1$$;
"""


def write_postgres(district, path):
    with open(path + ".tmp", "w", encoding="utf-8", newline="\n") as out:
        out.write(POSTGRES_PRELUDE)
        for table in district.tables.values():
            columns = ", ".join("%s %s" % (c, postgres_type(k, c)) for c, k in table.columns)
            out.write("CREATE TABLE %s (%s);\n" % (table.name, columns))
            column_names = ", ".join(c for c, _ in table.columns)
            for start in range(0, len(table.rows), 200):
                chunk = table.rows[start:start + 200]
                out.write("INSERT INTO %s (%s) VALUES\n" % (table.name, column_names))
                out.write(",\n".join("(%s)" % ", ".join(sql_value(v) for v in row) for row in chunk))
                out.write(";\n")
        out.write(POSTGRES_POSTLUDE)
    os.replace(path + ".tmp", path)


def write_counts(district, path):
    with open(path + ".tmp", "w", encoding="utf-8", newline="\n") as out:
        json.dump(district.counts, out, indent=1, sort_keys=True, ensure_ascii=False)
        out.write("\n")
    os.replace(path + ".tmp", path)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out-dir", required=True)
    parser.add_argument("--seed", type=int, default=DEFAULT_SEED)
    parser.add_argument("--name", default="psSampleData", help="base name of the files written")
    parser.add_argument("--single-school-students", type=int,
                        help="write one high school of about this many students (for benchmarks)")
    parser.add_argument("--no-postgres", action="store_true", help="skip the PostgreSQL load")
    args = parser.parse_args()
    os.makedirs(args.out_dir, exist_ok=True)
    district = District(args.seed, args.single_school_students).build()
    base = os.path.join(args.out_dir, args.name)
    write_sqlite(district, base + ".sqlite")
    if not args.no_postgres:
        write_postgres(district, base + ".pg.sql")
    write_counts(district, base + ".counts.json")


if __name__ == "__main__":
    main()
