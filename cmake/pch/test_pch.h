// The application's precompiled headers plus the test frameworks.
#pragma GCC system_header

#include "cmake/pch/app_pch.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
