# SPDX-License-Identifier: MIT
# Produces the reference texts of characteristics_test.cpp and goodness_of_fit_test.cpp.
# Run: Rscript tests/engine/criteria_reference.R   (R is needed only to regenerate them)
#
# Number texts as the program writes them: general format with p significant digits is C's %g
# with "e+NN" written "ENN" and the decimal comma; fixed format with d decimals is %.<d>f.
g <- function(v, p = 6) {
  s <- formatC(v, digits = p, format = "g")
  s <- sub("e\\+?(-?)0*([0-9]+)$", "E\\1\\2", s)
  gsub(".", ",", trimws(s), fixed = TRUE)
}
f <- function(v, d) gsub(".", ",", sprintf(paste0("%.", d, "f"), v), fixed = TRUE)
# Ends read side by side share one number of decimals: the most any end needs at 6 significant
# digits, but no more than 6 significant digits give the largest; fixed notation when every text
# then has at most 11 characters, else %g with one number of mantissa decimals for all.
ends <- function(v) {
  nz <- v[v != 0]
  if (length(nz) == 0) return(rep("0", length(v)))
  lead <- floor(log10(abs(signif(nz, 6))))
  need <- sapply(nz, function(e) {
    d <- 0; while (d < 30 && abs(signif(e, 6) - round(signif(e, 6), d)) > abs(e) * 1e-12) d <- d + 1
    d
  })
  d <- min(max(need), max(0, 5 - max(lead)))
  fixed <- f(v, d)
  if (d <= 18 && all(nchar(fixed) <= 11)) return(fixed)
  md <- max(need + lead)
  sapply(v, function(e) if (e == 0) "0" else {
    s <- formatC(e, digits = max(md, 0), format = "e")
    s <- sub("e\\+?(-?)0*([0-9]+)$", "E\\1\\2", s)
    gsub(".", ",", s, fixed = TRUE)
  })
}
scale <- function(v) ends(v)
interval <- function(lo, hi, text = NULL) {
  e <- if (is.null(text)) ends(c(lo, hi)) else c(text(lo), text(hi))
  paste0("(", e[1], "; ", e[2], ")")
}

# The equal-interval histogram: counting boundaries (the inner ones after the first rounded to
# three decimals one after the other) and the counts, a value on an inner boundary counting
# one half on each side.
# Magnitudes so small that every rounded boundary reads 0,000 use the nominal ones, x(1) + j·h.
bounds <- function(x, k, nominal = FALSE) {
  x <- sort(x); h <- (max(x) - min(x)) / k
  if (nominal) return(c(x[1] + (0:(k - 1)) * h, x[length(x)]))
  b <- numeric(k + 1); b[1] <- x[1]
  if (k >= 2) b[2] <- x[1] + h
  if (k >= 3) for (j in 3:k) b[j] <- round(b[j - 1] + h, 3)
  b[k + 1] <- x[length(x)]
  b
}
counts <- function(x, b) {
  k <- length(b) - 1
  sapply(1:k, function(j) {
    inside <- sum(x > b[j] & x < b[j + 1])
    left <- if (j == 1) sum(x == b[1]) else 0.5 * sum(x == b[j])
    right <- if (j == k) sum(x == b[k + 1]) else 0.5 * sum(x == b[j + 1])
    inside + left + right
  })
}

characteristics <- function(x, k, alpha) {
  n <- length(x); x <- sort(x); m <- mean(x); s <- sd(x)
  b <- bounds(x, k); v <- counts(x, b); j <- which.max(v)
  v0 <- c(0, v, 0); rise <- v0[j + 1] - v0[j]; fall <- v0[j + 1] - v0[j + 2]
  mode <- b[j] + (b[j + 1] - b[j]) * rise / (rise + fall)
  m2 <- mean((x - m)^2); m3 <- mean((x - m)^3); m4 <- mean((x - m)^4)
  t <- qt(1 - alpha / 2, n - 1); q <- qchisq(c(alpha / 2, 1 - alpha / 2), n - 1)
  vi <- (n - 1) * s^2 / rev(q)
  se <- s / sqrt(n)
  me <- ends(c(b[j], b[j + 1]))
  equal <- x[1] == x[n]
  c(as.character(n), scale(x[1]), scale(x[n]), scale(x[n] - x[1]), scale(m), scale(s),
    sapply(quantile(x, c(0.5, 0.25, 0.75), type = 7, names = FALSE), scale),
    paste0(j, ": [", me[1], "; ", me[2], "]"), scale(mode),
    g(m2), g(m3), g(m4),
    if (equal) "не определена: все значения равны" else g(m3 / m2^1.5),
    if (equal) "не определён: все значения равны" else g(m4 / m2^2 - 3),
    if (x[1] > 0) g(s / m * 100)
    else "не определён: коэффициент вариации имеет смысл для положительных значений",
    scale(se),
    g(alpha, 15), g(1 - alpha, 15), f(t, 4), interval(m - t * se, m + t * se),
    interval(q[1], q[2], function(v) f(v, 3)), interval(vi[1], vi[2]),
    interval(sqrt(vi[1]), sqrt(vi[2])))
}

# Pearson's groups: joined from the left until n·p reaches 5, a last group below 5 joining the
# one before it; the outer intervals reach to the edges of the support.
pearson <- function(x, k, law, alpha, nominal = FALSE) {
  n <- length(x); m <- mean(x); s <- sd(x); b <- bounds(x, k, nominal); v <- counts(x, b)
  cdf <- switch(law,
    normal = function(q) pnorm(q, m, s),
    uniform = function(q) punif(q, m - sqrt(3) * s, m + sqrt(3) * s),
    exponential = function(q) pexp(q, 1 / m))
  r <- switch(law, normal = 2, uniform = 2, exponential = 1)
  edge <- function(j) if (j <= 0) 0 else if (j >= k) 1 else cdf(b[j + 1])
  groups <- list(); first <- 1
  for (j in 1:k) {
    p <- edge(j) - edge(first - 1)
    if (n * p >= 5) { groups[[length(groups) + 1]] <- c(first, j); first <- j + 1 }
  }
  if (first <= k) {
    if (length(groups) == 0) groups[[1]] <- c(1, k)
    else groups[[length(groups)]][2] <- k
  }
  rows <- character(0); chi2 <- 0
  df <- length(groups) - 1 - r
  o <- sapply(groups, function(gr) sum(v[gr[1]:gr[2]]))
  halves <- any(o != floor(o))
  for (i in seq_along(groups)) {
    gr <- groups[[i]]
    p <- edge(gr[2]) - edge(gr[1] - 1); e <- n * p
    chi2 <- chi2 + (o[i] - e)^2 / e
    name <- if (gr[1] == gr[2]) as.character(gr[1]) else paste0(gr[1], "–", gr[2])
    cells <- c(name, f(o[i], if (halves) 1 else 0), f(p, 4), f(e, 2))
    if (df >= 1) cells <- c(cells, g((o[i] - e)^2 / e))
    rows <- c(rows, paste(cells, collapse = " | "))
  }
  # Too few groups for a degree of freedom: the groups and the reason only.
  if (df < 1) return(rows)
  c(rows, g(chi2), as.character(df), f(qchisq(1 - alpha, df), 4),
    g(pchisq(chi2, df, lower.tail = FALSE), 4))
}

# 1 − K(λ) of Kolmogorov's limiting distribution to the last digit shown. ks.test(exact = FALSE)
# itself computes it with C_pKS2 at tol = 1e-6, which for λ < 1 keeps one term of the series only
# (0,3761 for 0,37605), and as 1 − K, which reads 0 for a far tail: both are done exactly here.
tail_k <- function(l) {
  if (l < 1) return(1 - .Call(stats:::C_pKS2, l, tol = 1e-15))
  k <- 1:100
  2 * sum((-1)^(k - 1) * exp(-2 * k^2 * l^2))
}

kolmogorov <- function(x, law) {
  m <- mean(x); s <- sd(x)
  t <- suppressWarnings(switch(law,
    normal = ks.test(x, "pnorm", m, s, exact = FALSE),
    uniform = ks.test(x, "punif", m - sqrt(3) * s, m + sqrt(3) * s, exact = FALSE),
    exponential = ks.test(x, "pexp", 1 / m, exact = FALSE)))
  l <- t$statistic * sqrt(length(x))
  c(f(t$statistic, 4), f(l, 4), g(tail_k(l), 4))
}

show <- function(name, v) cat(name, ":\n  ", paste0('"', v, '"', collapse = ",\n   "), "\n")

worked <- c(1, 2, 2.5, 3, 4, 4, 5.5, 6, 7, 7)           # half-counted boundary, ties
three <- c(2, 7, 4)
wide <- (7 * (1:500)) %% 23 + (11 * (1:500)) %% 29 + (13 * (1:500)) %% 31
skewed <- c(0.1, 0.2, 0.2, 0.3, 0.5, 0.6, 0.8, 1.1, 1.5, 1.9, 2.4, 3.1, 4.2, 5.9, 8.3, 12.5)
centred <- c(-3, -1, 1, 3)                  # a mean of exactly 0
heights <- women$height - mean(women$height) # -7..7: a running sum of x/n leaves 1E-16
symmetric <- c(9, 10, 10, 11, 11, 11, 12, 12, 13)
# 100 whole numbers 0..20: h = 2, so every even value from 2 to 18 lies on an inner boundary
# and counts one half on each side of it.
bell <- rep(0:20, c(1, 1, 1, 2, 3, 4, 5, 7, 8, 9, 10, 9, 8, 7, 6, 5, 5, 3, 3, 2, 1))
spread <- c(1, 2, 3.5, 2, 4, 5, 1.5, 3, 2.5, 6)   # λ just below 1 for the exponential law
for (a in c(0.05, 0.1, 0.01)) show(paste("worked", a), characteristics(worked, 3, a))
show("three", characteristics(three, 1, 0.05))
show("wide", characteristics(wide, 5, 0.05))
show("centred", characteristics(centred, 2, 0.05))
show("bell", characteristics(bell, 10, 0.05))
show("heights", characteristics(heights, 3, 0.05))
show("symmetric", characteristics(symmetric, 3, 0.05))
# m3 and m4 of these lie beyond a double: the table holds the figures of "three" times
# 10^450, 10^600 (huge) and 10^-450, 10^-600 (tiny).
show("huge", characteristics(three * 1e150, 1, 0.05))
show("tiny", characteristics(three * 1e-150, 1, 0.05))
for (law in c("normal", "uniform", "exponential")) {
  show(paste("pearson wide", law), pearson(wide, 5, law, 0.05))
  show(paste("pearson skewed", law), pearson(skewed, 4, law, 0.05))
  show(paste("kolmogorov worked", law), kolmogorov(worked, law))
  show(paste("kolmogorov wide", law), kolmogorov(wide, law))
  show(paste("kolmogorov skewed", law), kolmogorov(skewed, law))
}
for (law in c("normal", "uniform", "exponential")) {
  show(paste("pearson bell", law), pearson(bell, 10, law, 0.05))
  show(paste("kolmogorov bell", law), kolmogorov(bell, law))
  show(paste("kolmogorov three", law), kolmogorov(three, law))
  show(paste("kolmogorov spread", law), kolmogorov(spread, law))
}
show("pearson wide normal 0.01", pearson(wide, 5, "normal", 0.01))
show("pearson worked normal", pearson(worked, 3, "normal", 0.05))
show("pearson huge wide normal", pearson(wide * 1e150, 5, "normal", 0.05))
show("pearson tiny wide normal", pearson(wide * 1e-150, 5, "normal", 0.05, nominal = TRUE))
show("kolmogorov tiny normal", kolmogorov(worked * 1e-150, "normal"))
show("kolmogorov huge normal", kolmogorov(worked * 1e150, "normal"))
