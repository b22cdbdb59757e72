#pragma once

int formatted();
